# Configures SOURCE_DIR in SCRATCH with TAMREL_FUZZ on and the compiler CXX,
# which is not clang: the configure must fail and name clang++.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH}" -G "${GENERATOR}"
                        "-DCMAKE_CXX_COMPILER=${CXX}" -DTAMREL_FUZZ=ON -DBUILD_TESTING=OFF
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE "${SCRATCH}")
if(status EQUAL 0)
  message(FATAL_ERROR "configuring with -DTAMREL_FUZZ=ON and ${CXX} succeeded:\n${out}")
endif()
if(NOT out MATCHES "clang\\+\\+")
  message(FATAL_ERROR "configuring with -DTAMREL_FUZZ=ON and ${CXX} failed without naming clang++:\n${out}")
endif()
