// End-to-end tests of the program in unfriendly surroundings: a file-size
// limit on standard output, a pipe handed over non-blocking and full, an odd
// log (a directory, a FIFO, a symbolic link), and memory exhausted while it
// runs. None ends by a signal, a hang or an abort.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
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
            "FILE: unable to write CHARACTER value."},
    // "12" comes back short: the rest is written next, and that is refused
    Limited{"rest_of_divisor_limit_1", 1, {"12", "24"}, "1", "put_integer", "make @7",
            "FILE: unable to write STRING object."}),
    [](const auto& info) { return std::string(info.param.name); });

// A parent may hand over a pipe in non-blocking mode, and the pipe may be
// full for a moment: the program waits until it drains, as it would on a
// blocking one. Here the reader starts 0.3 s late.
Launch full_for_a_while(int fd) {
    Launch launch;
    launch.full_nonblocking = fd;
    launch.read_after = std::chrono::milliseconds(300);
    return launch;
}

TEST(FullNonBlockingPipe, OnStandardOutputTheDivisorWaitsForTheReader) {
    const LoggedRun run = run_in_new_dir(TAMREL_PROGRAM, {"12", "18"}, full_for_a_while(STDOUT_FILENO));
    EXPECT_EQ(run.outcome.signal, 0);
    EXPECT_EQ(run.outcome.status, 0);
    EXPECT_EQ(run.outcome.out, "6\n");
    EXPECT_EQ(run.outcome.err, "");
    EXPECT_FALSE(run.has_log);
}

TEST(FullNonBlockingPipe, OnStandardErrorTheWholeReportWaitsForTheReader) {
    expect_failure_report(run_in_new_dir(TAMREL_PROGRAM, {"-2147483648", "5"}, full_for_a_while(STDERR_FILENO)),
                          read_fixture("report_min_5.txt"));
}

// A log the program cannot or must not write at once is skipped, and one
// that leads elsewhere is followed; either way the report stands on standard
// error, status 1, without waiting, and the log stays the kind it was.
struct OddLog {
    const char* name;
    // Puts exception_trace.log in place; what it returns is held until the run ends.
    std::function<std::shared_ptr<void>(const std::string& log)> place;
    std::filesystem::file_type kind;  // of the log itself, not of what it leads to
    const char* receives;             // the file that gets the report, or nullptr
};

// Closes a descriptor when the run is over.
class Held {
public:
    explicit Held(int fd) : fd_(fd) {}
    ~Held() { ::close(fd_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    int fd_;
};

const OddLog odd_logs[] = {
    {"directory",
     [](const std::string& log) {
         std::filesystem::create_directory(log);
         return std::shared_ptr<void>();
     },
     std::filesystem::file_type::directory, nullptr},
    // opening it for writing without blocking fails at once
    {"fifo_without_reader",
     [](const std::string& log) {
         if (::mkfifo(log.c_str(), 0644) != 0) std::abort();
         return std::shared_ptr<void>();
     },
     std::filesystem::file_type::fifo, nullptr},
    // opens, but a write would wait for a reader that never reads
    {"full_fifo_with_idle_reader",
     [](const std::string& log) -> std::shared_ptr<void> {
         if (::mkfifo(log.c_str(), 0644) != 0) std::abort();
         const int reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         const int writer = ::open(log.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
         if (reader < 0 || writer < 0) std::abort();
         fill_pipe(writer, '#');
         ::close(writer);
         return std::make_shared<Held>(reader);
     },
     std::filesystem::file_type::fifo, nullptr},
    {"dangling_symbolic_link",
     [](const std::string& log) {
         const std::filesystem::path dir = std::filesystem::path(log).parent_path();
         std::filesystem::create_directory(dir / "logs");
         std::filesystem::create_symlink("logs/trace", log);
         return std::shared_ptr<void>();
     },
     std::filesystem::file_type::symlink, "logs/trace"},
};

class OddLogs : public testing::TestWithParam<OddLog> {};

TEST_P(OddLogs, LeaveTheReportOnStandardErrorWithoutWaiting) {
    const OddLog& odd = GetParam();
    const WorkDir dir;
    const std::string log = dir.path() + "/exception_trace.log";
    Outcome o;
    {
        const std::shared_ptr<void> held = odd.place(log);
        Launch launch;
        launch.time_limit = std::chrono::seconds(5);
        o = run_program(TAMREL_PROGRAM, {"-2147483648", "5"}, dir.path(), launch);
    }
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(report_mismatch(o.err, read_fixture("report_min_5.txt")), "");
    EXPECT_EQ(std::filesystem::symlink_status(log).type(), odd.kind);
    if (odd.receives != nullptr) {
        EXPECT_EQ(dir.read(odd.receives), o.err);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OddLogs, testing::ValuesIn(odd_logs),
                         [](const auto& info) { return std::string(info.param.name); });

// The dynamically linked program with every allocation failing from the
// shared pair's on: raising, collecting rows and writing the report must not
// need the heap.
TEST(OutOfMemory, ExhaustedHeapGivesTheNoMemoryReportForEachQuery) {
#ifndef TAMREL_DYNAMIC_PROGRAM
    GTEST_SKIP() << "not in this build: the sanitizers bring an allocator of their own, "
                    "which a preloaded library cannot replace";
#else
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
#endif
}

}  // namespace
