# Installs the build in BUILD_DIR under PREFIX, then runs PREFIX/bin/tamrel.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
if(NOT EXISTS "${PREFIX}/bin/tamrel")
  message(FATAL_ERROR "no ${PREFIX}/bin/tamrel after cmake --install")
endif()
execute_process(COMMAND "${PREFIX}/bin/tamrel" 12 18 RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "6\n")
  message(FATAL_ERROR "installed tamrel 12 18 gave status ${status} and output '${out}'")
endif()
