// Exhaustion of memory while a shared pair is made. A test binary of its own,
// since it replaces the global allocation function: once armed, every later
// allocation fails, as when the heap is really exhausted. What runs while it
// is armed must not allocate; assertions wait until it is disarmed.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "TAMREL.hpp"
#include "failures.hpp"
#include "redirect.hpp"
#include "report_match.hpp"
#include "root.hpp"
#include "run_program.hpp"

namespace {
bool exhausted = false;
}

void* operator new(std::size_t size) {
    if (exhausted) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that these pair with the malloc above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using contract::Call;

// Arms the allocator for the length of a scope.
struct Exhausted {
    Exhausted() { exhausted = true; }
    ~Exhausted() { exhausted = false; }
};

// Started, not done, an exception kept and no result.
template <class T>
bool has_failed(const Once<T>& state) {
    return state.started && !state.done && state.kept && state.result == nullptr;
}

// The two queries, each with its own state, which every test starts afresh.
struct Query {
    const char* name;
    void* (*call)(TAMREL&);
    bool (*failed)();
    const char* make_row;  // make's row when the program takes this query
    std::vector<std::string> words;
};

const Query queries[] = {
    {"pair_rr", [](TAMREL& root) -> void* { return root.pair_rr(Call::unqualified); },
     [] { return has_failed(TAMREL::shared_rr); },
     "make @4", {"tamrel", "12", "18", "r"}},
    {"pair_ri", [](TAMREL& root) -> void* { return root.pair_ri(Call::unqualified); },
     [] { return has_failed(TAMREL::shared_ri); },
     "make @5", {"tamrel", "12", "18"}},
};

class OutOfMemory : public testing::TestWithParam<Query> {
protected:
    void SetUp() override {
        TAMREL::shared_rr = {};
        TAMREL::shared_ri = {};
    }
};

// The first call raises "No more memory." in the query at position 1; every
// later call raises that same failure again, adding its own row, and makes
// nothing. The report is formatted while memory is still exhausted.
TEST_P(OutOfMemory, TheQueryRaisesNoMoreMemoryAndRaisesItAgainWithoutRetrying) {
    const Query& query = GetParam();
    TAMREL root;
    const contract::Failure* raised[3] = {};
    std::size_t rows_seen[3] = {};
    static char buffer[contract::report_capacity];
    std::string_view report;
    const std::uint64_t made = PAIR_WITH_GCD_RR::made;
    {
        const Exhausted armed;
        for (int call = 0; call < 3; ++call) {
            try {
                query.call(root);
            } catch (const contract::Failure& failure) {
                raised[call] = &failure;
                rows_seen[call] = failure.rows().size();
                report = contract::failure_report(buffer, "tamrel", failure.rows());
            }
        }
    }
    ASSERT_NE(raised[0], nullptr) << query.name;
    EXPECT_EQ(raised[1], raised[0]);
    EXPECT_EQ(raised[2], raised[0]);
    EXPECT_EQ(rows_seen[0], 2u);
    EXPECT_EQ(rows_seen[1], 3u);
    EXPECT_EQ(rows_seen[2], 4u);
    const auto rows = raised[0]->rows();
    const std::string name = query.name;
    EXPECT_EQ(describe(rows[0]), "TAMREL " + name + " @1 object allocation: No more memory.");
    EXPECT_EQ(describe(rows[1]), "TAMREL " + name + " @1 Routine failure.");
    EXPECT_EQ(describe(rows[2]), "TAMREL " + name + " Routine failure.");  // raised again before any position
    EXPECT_EQ(describe(rows[3]), "TAMREL " + name + " Routine failure.");
    EXPECT_EQ(report, report_of(rows));
    EXPECT_TRUE(query.failed());
    EXPECT_EQ(PAIR_WITH_GCD_RR::made, made);
}

// Each query is a state of its own: the other still makes its pair.
TEST_P(OutOfMemory, TheOtherQueryStillWorks) {
    const Query& query = GetParam();
    TAMREL root;
    {
        const Exhausted armed;
        EXPECT_THROW(query.call(root), contract::Failure);
    }
    const Query& other = query.name == queries[0].name ? queries[1] : queries[0];
    EXPECT_NE(other.call(root), nullptr);
}

// Runs in a working directory of the test's own with standard error going
// to the file "stderr" there, until restore() or the end of its scope.
class CapturedRun {
public:
    CapturedRun()
        : saved_cwd_(std::filesystem::current_path()),
          standard_error_(STDERR_FILENO, dir_.path() + "/stderr", O_WRONLY | O_CREAT | O_TRUNC) {
        std::filesystem::current_path(dir_.path());
    }
    ~CapturedRun() { restore(); }
    void restore() {
        if (restored_) return;
        standard_error_.restore();
        std::filesystem::current_path(saved_cwd_);
        restored_ = true;
    }
    std::string read(const std::string& name) const { return dir_.read(name); }

private:
    const WorkDir dir_;
    const std::filesystem::path saved_cwd_;
    Redirect standard_error_;
    bool restored_ = false;
};

// The whole program with memory exhausted from the start of make: the
// four-row report on standard error and in the log, status 1, no abort.
TEST_P(OutOfMemory, TheProgramEndsWithTheReportAndStatus1) {
    const Query& query = GetParam();
    std::vector<const char*> argv;
    for (const auto& w : query.words) argv.push_back(w.c_str());
    CapturedRun run;
    int status = -1;
    {
        const Exhausted armed;
        status = run_root(static_cast<int>(argv.size()), argv.data());
    }
    run.restore();
    EXPECT_EQ(status, 1);
    const std::string err = run.read("stderr");
    EXPECT_EQ(report_mismatch(err, no_memory_fixture(query.name, query.make_row)), "");
    EXPECT_EQ(run.read("exception_trace.log"), err);
}

INSTANTIATE_TEST_SUITE_P(Queries, OutOfMemory, testing::ValuesIn(queries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
