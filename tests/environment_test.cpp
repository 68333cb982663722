// End-to-end tests of the program where its surroundings fail it: a
// file-size limit on standard output, a log that is a FIFO nobody reads or a
// symbolic link, and memory exhausted while it runs. Every one ends with a
// report and status 1, never a signal, a hang or an abort.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report_match.hpp"
#include "run_program.hpp"

namespace {

// A write the file-size limit refuses is a failed write: the report of the
// output routine that failed, and whatever went out before it stays.
struct Limited {
    const char* name;
    long limit;
    std::vector<std::string> words;
    std::string out;  // what reaches the file
    std::string routine, make_row, text;
};

class FileSizeLimit : public testing::TestWithParam<Limited> {};

TEST_P(FileSizeLimit, RefusedWriteGivesTheIoReport) {
    const Limited& c = GetParam();
    const WorkDir dir;
    Launch launch;
    launch.where = Stdout::file;
    launch.file_size_limit = c.limit;
    const Outcome o = run_program(TAMREL_PROGRAM, c.words, dir.path(), launch);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(dir.read("stdout"), c.out);
    EXPECT_EQ(report_mismatch(o.err, io_failure_fixture(c.routine, c.make_row, c.text)), "");
}

INSTANTIATE_TEST_SUITE_P(Table, FileSizeLimit, testing::Values(
    Limited{"divisor_limit_0", 0, {"12", "18"}, "", "put_integer", "make @7", "FILE: unable to write STRING object."},
    Limited{"usage_limit_0", 0, {"12"}, "", "put_string", "make @2", "FILE: unable to write STRING object."},
    Limited{"new_line_limit_1", 1, {"12", "18"}, "6", "put_new_line", "make @8",
            "FILE: unable to write CHARACTER value."}),
    [](const auto& info) { return std::string(info.param.name); });

Launch within(std::chrono::seconds limit) {
    Launch launch;
    launch.time_limit = limit;
    return launch;
}

TEST(Log, AFifoNobodyReadsIsSkippedWithoutBlocking) {
    const WorkDir dir;
    ASSERT_EQ(::mkfifo((dir.path() + "/exception_trace.log").c_str(), 0644), 0);
    const Outcome o = run_program(TAMREL_PROGRAM, {"-2147483648", "5"}, dir.path(), within(std::chrono::seconds(5)));
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(report_mismatch(o.err, read_fixture("report_min_5.txt")), "");
}

TEST(Log, ASymbolicLinkIsFollowedAndItsMissingTargetCreated) {
    const WorkDir dir;
    std::filesystem::create_directory(dir.path() + "/logs");
    std::filesystem::create_symlink("logs/trace", dir.path() + "/exception_trace.log");
    const Outcome o = run_program(TAMREL_PROGRAM, {"-2147483648", "5"}, dir.path());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(dir.read("logs/trace"), o.err);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/exception_trace.log"));
}

#ifdef TAMREL_DYNAMIC_PROGRAM
// The dynamically linked program with every allocation failing from the
// shared pair's on: raising, collecting rows and writing the report must not
// need the heap.
TEST(OutOfMemory, ExhaustedHeapGivesTheNoMemoryReportForEachQuery) {
    struct Road {
        std::vector<std::string> words;
        std::string query, make_row;
    };
    for (const Road& road : {Road{{"12", "18"}, "pair_ri", "make @5"}, Road{{"12", "18", "r"}, "pair_rr", "make @4"}}) {
        const WorkDir dir;
        Launch launch;
        launch.environment = {std::string("LD_PRELOAD=") + EXHAUST_MEMORY_LIBRARY};
        const Outcome o = run_program(TAMREL_DYNAMIC_PROGRAM, road.words, dir.path(), launch);
        EXPECT_EQ(o.signal, 0) << road.query;
        EXPECT_EQ(o.status, 1) << road.query;
        EXPECT_EQ(o.out, "") << road.query;
        EXPECT_EQ(report_mismatch(o.err, no_memory_fixture(road.query, road.make_row)), "") << road.query;
        EXPECT_EQ(dir.read("exception_trace.log"), o.err) << road.query;
    }
}
#endif

}  // namespace
