// End-to-end tests: the built program run as a user runs it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "report_match.hpp"
#include "run_program.hpp"
#include "word_names.hpp"

namespace {

const std::string usage = "Please call the tamrel with two integer arguments!\n";

struct Line {
    std::vector<std::string> words;
    std::string out;  // the whole of standard output
};

class CommandLines : public testing::TestWithParam<Line> {};

TEST_P(CommandLines, PrintTheDivisorOrTheUsageAndExitWith0) {
    const Line line = GetParam();
    const auto run = run_in_new_dir(TAMREL_PROGRAM, line.words);
    const Outcome& o = run.outcome;
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, line.out);
    EXPECT_EQ(o.err, "");
    EXPECT_FALSE(run.has_log);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLines, testing::Values(
    // counts of words
    Line{{}, usage}, Line{{"12"}, usage}, Line{{"12", "18"}, "6\n"},
    // not numerals in first or second place
    Line{{"x", "18"}, usage}, Line{{"12", "y"}, usage}, Line{{"12", "1.5"}, usage}, Line{{"12", ""}, usage},
    Line{{"", "12"}, usage}, Line{{" ", "12"}, usage},
    // blanks: spaces only
    Line{{" 12", "18 "}, "6\n"}, Line{{"   12   ", "  18"}, "6\n"}, Line{{"1 2", "18"}, usage},
    Line{{"\t12", "18"}, usage}, Line{{"12\t", "18"}, usage}, Line{{"12\r", "18"}, usage},
    Line{{"\xA0" "12", "18"}, usage},
    // signs
    Line{{"+12", "-18"}, "6\n"}, Line{{"+", "5"}, usage}, Line{{"-", "5"}, usage}, Line{{"+-12", "5"}, usage},
    Line{{"-+12", "5"}, usage}, Line{{"- 12", "5"}, usage}, Line{{"--5", "5"}, usage}, Line{{"5-", "5"}, usage},
    Line{{"++5", "5"}, usage}, Line{{" -12 ", " +18 "}, "6\n"},
    // range limits, whatever the number of digits
    Line{{"2147483647", "1"}, "1\n"}, Line{{"2147483647", "2147483647"}, "2147483647\n"},
    Line{{"-2147483647", "0"}, "2147483647\n"},
    Line{{"2147483648", "1"}, usage}, Line{{"1", "2147483648"}, usage}, Line{{"+2147483648", "1"}, usage},
    Line{{"-2147483649", "1"}, usage}, Line{{"1", "-2147483649"}, usage},
    Line{{"99999999999999999999", "1"}, usage}, Line{{std::string(1000, '9'), "1"}, usage},
    Line{{std::string("-").append(1000, '9'), "1"}, usage},
    // leading zeros
    Line{{"007", "014"}, "7\n"}, Line{{"+012", "0018"}, "6\n"}, Line{{"-0", "+0"}, "0\n"},
    Line{{std::string(1000, '0') + "12", "18"}, "6\n"}, Line{{"-000000000002147483647", "1"}, "1\n"},
    Line{{"000000000002147483648", "1"}, usage},
    // not numerals
    Line{{"12a", "5"}, usage}, Line{{"0x10", "5"}, usage}, Line{{"1e3", "5"}, usage},
    Line{{"\xD9\xA1", "5"}, usage}, Line{{"12\xFF", "5"}, usage},
    // zeros
    Line{{"0", "0"}, "0\n"}, Line{{"0", "5"}, "5\n"}, Line{{"-4", "0"}, "4\n"},
    // the deepest chain of either pair, then the recursive pair (Selectors
    // shows that "r" takes it) on zeros and negative members
    Line{{"1134903170", "1836311903"}, "1\n"}, Line{{"1134903170", "1836311903", "r"}, "1\n"},
    Line{{"0", "-7", "r"}, "7\n"}, Line{{"0", "0", "r"}, "0\n"}, Line{{"-12", "-18", "r"}, "6\n"}),
    [](const auto& info) { return words_name(info.param.words); });

TEST(Program, NoArgvEntriesAtAllGiveTheUsage) {
    const WorkDir dir;
    // The kernel may put an empty program name in; the result is the usage either way.
    const Outcome o = run_program(TAMREL_PROGRAM, {}, dir.path(), Stdout::pipe, true);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, usage);
}

TEST(FailureReport, ASecondFailingRunAppendsASecondReport) {
    const WorkDir dir;
    const Outcome first = run_program(TAMREL_PROGRAM, {"-2147483648", "5"}, dir.path());
    const Outcome second = run_program(TAMREL_PROGRAM, {"5", "-2147483648"}, dir.path());
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(dir.read("exception_trace.log"), first.err + second.err);
}

// The report of a failing set: the five-row report of -2147483648 5 with
// row 1 naming the given pair type and clause.
std::string failing_set_report(const std::string& pair_type, const std::string& clause) {
    std::string fixture = replace_all(read_fixture("report_min_5.txt"), "PAIR_WITH_GCD_RI", pair_type);
    const std::string padded = clause + ":" + std::string(28 - clause.size(), ' ');
    fixture.replace(fixture.find("gcd_bounded_by_p:            "), 29, padded);
    return fixture;
}

// Row 1 of each failing road: the pair type and the clause; rows 2 to 5 as
// in the five-row report, which exception_trace.log holds as well.
struct Road {
    std::vector<std::string> words;
    std::string pair_type, clause;
};

class FailingRoads : public testing::TestWithParam<Road> {};

TEST_P(FailingRoads, NameThePairAndTheClause) {
    const Road road = GetParam();
    expect_failure_report(run_in_new_dir(TAMREL_PROGRAM, road.words), failing_set_report(road.pair_type, road.clause));
}

INSTANTIATE_TEST_SUITE_P(Table, FailingRoads, testing::Values(
    Road{{"-2147483648", "5"}, "PAIR_WITH_GCD_RI", "gcd_bounded_by_p"},
    Road{{"-2147483648", "0"}, "PAIR_WITH_GCD_RI", "gcd_nonnegative"},
    Road{{"5", "-2147483648"}, "PAIR_WITH_GCD_RI", "gcd_bounded_by_q"},
    Road{{"0", "-2147483648"}, "PAIR_WITH_GCD_RI", "gcd_bounded_by_q"},
    Road{{"-000000000002147483648", "5"}, "PAIR_WITH_GCD_RI", "gcd_bounded_by_p"},
    Road{{"0", "-2147483648", "r"}, "PAIR_WITH_GCD_RR", "gcd_nonnegative"},
    Road{{"-2147483648", "-1", "r"}, "PAIR_WITH_GCD_RR", "gcd_bounded_by_p"},
    Road{{"6", "-2147483648", "R"}, "PAIR_WITH_GCD_RR", "gcd_bounded_by_q"},
    Road{{"-2147483648", "-2147483648", "rec"}, "PAIR_WITH_GCD_RR", "gcd_nonnegative"}),
    [](const auto& info) { return words_name(info.param.words); });

// The third word chooses the pair: the recursive one when its first
// character is 'r' or 'R' (only A to Z fold), else the iterative one; later
// words do not count. 0 -2147483648 tells the two apart: the iterative gcd
// is 0 and fails gcd_bounded_by_q, the recursive one is -2147483648 and fails
// gcd_nonnegative.
enum class Chosen { iterative, recursive };

struct Selector {
    std::vector<std::string> words;  // after 0 -2147483648
    Chosen pair;
};

class Selectors : public testing::TestWithParam<Selector> {};

TEST_P(Selectors, ChooseThePairByTheFirstCharacterOfTheThirdWord) {
    const Selector s = GetParam();
    std::vector<std::string> words{"0", "-2147483648"};
    words.insert(words.end(), s.words.begin(), s.words.end());
    const std::string expected = s.pair == Chosen::recursive
                                     ? failing_set_report("PAIR_WITH_GCD_RR", "gcd_nonnegative")
                                     : failing_set_report("PAIR_WITH_GCD_RI", "gcd_bounded_by_q");
    expect_failure_report(run_in_new_dir(TAMREL_PROGRAM, words), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Selectors, testing::Values(
    Selector{{}, Chosen::iterative},
    Selector{{"r"}, Chosen::recursive}, Selector{{"R"}, Chosen::recursive}, Selector{{"rec"}, Chosen::recursive},
    Selector{{"Recursive"}, Chosen::recursive}, Selector{{"r2"}, Chosen::recursive},
    Selector{{""}, Chosen::iterative}, Selector{{"x"}, Chosen::iterative}, Selector{{"-r"}, Chosen::iterative},
    Selector{{" r"}, Chosen::iterative}, Selector{{"ar"}, Chosen::iterative},
    // bytes above 127 stay as they are: 0xD2 and 0xF2 less their top bit are 'R' and 'r'
    Selector{{"\xD2"}, Chosen::iterative}, Selector{{"\xF2"}, Chosen::iterative},
    Selector{{"r", "x"}, Chosen::recursive}, Selector{{"x", "r"}, Chosen::iterative},
    Selector{{"x", "-2147483648", "junk"}, Chosen::iterative}),
    [](const auto& info) { return words_name(info.param.words); });

// A failed write to standard output gives the report of the routine that
// failed, on standard error and in exception_trace.log: the divisor fails
// in put_integer at make's position 7, the usage in put_string at position
// 2. A pipe without reader and a closed descriptor fail like a full device,
// without a signal.
struct FailedWrite {
    const char* where_name;
    Stdout where;
    std::vector<std::string> words;
    const char* routine;
    const char* make_row;
};

class WriteFailure : public testing::TestWithParam<FailedWrite> {};

TEST_P(WriteFailure, GivesTheIoReport) {
    const FailedWrite w = GetParam();
    Launch launch;
    launch.where = w.where;
    expect_failure_report(run_in_new_dir(TAMREL_PROGRAM, w.words, launch), io_failure_fixture(w.routine, w.make_row));
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFailure, testing::Values(
    FailedWrite{"dev_full", Stdout::dev_full, {"12", "18"}, "put_integer", "make @7"},
    FailedWrite{"closed_pipe", Stdout::closed_pipe, {"12", "18", "r"}, "put_integer", "make @7"},
    FailedWrite{"closed", Stdout::closed, {"12", "18"}, "put_integer", "make @7"},
    FailedWrite{"dev_full", Stdout::dev_full, {"12"}, "put_string", "make @2"},
    FailedWrite{"closed_pipe", Stdout::closed_pipe, {}, "put_string", "make @2"}),
    [](const auto& info) { return std::string(info.param.where_name) + "_" + words_name(info.param.words); });

}  // namespace
