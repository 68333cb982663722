// What the two pair types give side by side: the same rules for the
// invariant, different algorithms, so on pairs holding -2147483648 they part.

#include "PAIR_WITH_GCD.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>

#include "failures.hpp"
#include "made_pairs.hpp"

using contract::Call;

namespace {

// One row of the table: a pair, then the divisor and the failing clause expected from each
// algorithm. The two sides are kept apart because they may differ in either column: for (0,
// -2147483648) the iterative gcd is 0 and fails gcd_bounded_by_q, while the recursive gcd is
// -2147483648 and already fails gcd_nonnegative.
struct Case {
    std::int32_t p, q;
    std::int32_t iterative_gcd;
    const char* iterative_clause;  // the clause that fails, "" when the invariant holds
    std::int32_t recursive_gcd;
    const char* recursive_clause;
};

class Results : public testing::TestWithParam<Case> {};

// The divisor and the invariant are tested separately, so a pair that breaks its invariant still
// shows which divisor its algorithm computes.
TEST_P(Results, GiveTheDivisorAndTheClauseThatFails) {
    const Case c = GetParam();
    const PAIR_WITH_GCD_RI ri = iterative_pair(c.p, c.q);
    // The call is unqualified because an entry check would raise on the broken pairs before any
    // divisor came back.
    EXPECT_EQ(ri.gcd(Call::unqualified), c.iterative_gcd) << "iterative";
    EXPECT_EQ(failing_tag([&] { ri._invariant(); }), c.iterative_clause) << "iterative";
    const RecursivePairOf rr(c.p, c.q);
    // An unqualified call is not enough here: the recursive gcd makes new pairs, and their
    // creation checks can fail, as for (7, -2147483648). Unchecked, (-2147483648, 6) goes through
    // (6, -2) and (-2, 0) and gives 2.
    EXPECT_EQ(unchecked_gcd(rr.pair), c.recursive_gcd) << "recursive";
    EXPECT_EQ(failing_tag([&] { rr.pair._invariant(); }), c.recursive_clause) << "recursive";
}

// p, q; then gcd and failing clause of the iterative pair; then of the recursive one
INSTANTIATE_TEST_SUITE_P(Table, Results, testing::Values(
    Case{0, 0,                         0, "",                   0, ""},
    Case{0, 7,                         7, "",                   7, ""},
    Case{7, 0,                         7, "",                   7, ""},
    Case{-7, 0,                        7, "",                   7, ""},
    Case{0, -7,                        7, "",                   7, ""},
    Case{12, 18,                       6, "",                   6, ""},
    Case{18, 12,                       6, "",                   6, ""},
    Case{-12, 18,                      6, "",                   6, ""},
    Case{12, -18,                      6, "",                   6, ""},
    Case{-12, -18,                     6, "",                   6, ""},
    Case{-4, -6,                       2, "",                   2, ""},
    Case{2147483647, 1,                1, "",                   1, ""},
    Case{2147483647, 2147483647,       2147483647, "",          2147483647, ""},
    Case{1134903170, 1836311903,       1, "",                   1, ""},
    Case{1836311903, 1134903170,       1, "",                   1, ""},
    // The magnitude of -2147483648 is itself, below 0: no pair holding it passes.
    Case{int_min, 0,                   int_min, "gcd_nonnegative", int_min, "gcd_nonnegative"},
    Case{int_min, int_min,             int_min, "gcd_nonnegative", int_min, "gcd_nonnegative"},
    Case{0, int_min,                   0, "gcd_bounded_by_q",   int_min, "gcd_nonnegative"},
    Case{int_min, 1,                   1, "gcd_bounded_by_p",   1, "gcd_bounded_by_p"},
    Case{int_min, -1,                  1, "gcd_bounded_by_p",   1, "gcd_bounded_by_p"},
    Case{-1, int_min,                  1, "gcd_bounded_by_q",   1, "gcd_bounded_by_q"},
    Case{int_min, 6,                   6, "gcd_bounded_by_p",   2, "gcd_bounded_by_p"},
    Case{6, int_min,                   6, "gcd_bounded_by_q",   2, "gcd_bounded_by_q"},
    Case{int_min, 12,                  12, "gcd_bounded_by_p",  4, "gcd_bounded_by_p"},
    Case{7, int_min,                   7, "gcd_bounded_by_q",   1, "gcd_bounded_by_q"},
    Case{int_min, 2147483647,          2147483647, "gcd_bounded_by_p", 1, "gcd_bounded_by_p"}),
    [](const auto& info) { return case_name(info.param.p, info.param.q); });

// Both algorithms agree with std::gcd on pairs free of -2147483648.
TEST(Algorithms, AgreeWithTheStandardGcd) {
    // The fixed seed repeats the same pairs on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937 random(20261220);
    // Both bounds are inclusive. Starting one above int_min also keeps the std::gcd call below
    // defined, since it needs magnitudes that fit the type.
    std::uniform_int_distribution<std::int32_t> any(int_min + 1, 2147483647);
    std::uniform_int_distribution<std::int32_t> small(-50, 50);
    for (int i = 0; i < 5000; ++i) {
        // The remainders by 2 and by 3 together give all four mixes of ranges in every six rounds:
        // i = 0 draws both numbers small, 1 both wide, 2 only p small and 3 only q small. Small
        // numbers make zeros and shared factors far more frequent.
        const std::int32_t p = i % 2 ? any(random) : small(random);
        const std::int32_t q = i % 3 ? any(random) : small(random);
        const RecursivePairOf rr(p, q);
        const std::int32_t expected = std::gcd(p, q);
        // ASSERT_EQ leaves the test at the first mismatch, and the message names the pair that
        // caused it.
        ASSERT_EQ(iterative_pair(p, q).gcd(Call::unqualified), expected) << p << ", " << q;
        ASSERT_EQ(unchecked_gcd(rr.pair), expected) << p << ", " << q;
    }
}

// The rows of a failing check: the invariant clause, the invariant's own
// row, then the routine's row, each naming the pair's actual type and the
// pair itself.
struct Check {
    PairKind kind;
    const char* type;  // the actual type's name
    std::int32_t p, q;
    const char* clause;
};

std::string check_name(const Check& c) { return std::string(kind_name(c.kind)) + "_" + case_name(c.p, c.q); }

void expect_rows(const Rows& rows, const Check& c, const std::string& routine_row, const PAIR_WITH_GCD& pair) {
    ASSERT_EQ(rows.size(), 3u);
    const std::string type = c.type;
    EXPECT_EQ(describe(rows[0]),
              type + " _invariant " + c.clause + ": (From PAIR_WITH_GCD) Class invariant violated.");
    EXPECT_EQ(describe(rows[1]), type + " _invariant (From PAIR_WITH_GCD) Routine failure.");
    EXPECT_EQ(describe(rows[2]), type + " " + routine_row);
    for (const auto& row : rows) EXPECT_EQ(row.object, &pair);
}

// A qualified set of members that break the invariant, on a zero pair: the
// entry check passes, the members are stored, and the exit check fails
// after the last postcondition, at position 4, leaving them in place.
class QualifiedSet : public testing::TestWithParam<Check> {};

TEST_P(QualifiedSet, FailsItsExitCheckAtPosition4AndKeepsTheNewMembers) {
    const Check c = GetParam();
    const auto pair = pair_of(c.kind, 0, 0);
    const Rows rows = failure_rows([&] { pair->set(c.p, c.q, Call::qualified); });
    expect_rows(rows, c, "set @4 (From PAIR_WITH_GCD) Routine failure.", *pair);
    EXPECT_EQ(pair->p(), c.p);
    EXPECT_EQ(pair->q(), c.q);
}

INSTANTIATE_TEST_SUITE_P(Table, QualifiedSet, testing::Values(
    Check{PairKind::iterative, "PAIR_WITH_GCD_RI", int_min, 5, "gcd_bounded_by_p"},
    Check{PairKind::recursive, "PAIR_WITH_GCD_RR", 0, int_min, "gcd_nonnegative"}),
    [](const auto& info) { return check_name(info.param); });

// A qualified gcd on a pair that breaks the invariant fails its entry
// check, before any position is recorded.
class QualifiedGcdOnABrokenPair : public testing::TestWithParam<Check> {};

TEST_P(QualifiedGcdOnABrokenPair, FailsAtEntryBeforeAnyPosition) {
    const Check c = GetParam();
    const auto pair = pair_of(c.kind, c.p, c.q);
    const Rows rows = failure_rows([&] { pair->gcd(Call::qualified); });
    expect_rows(rows, c, "gcd Routine failure.", *pair);
}

INSTANTIATE_TEST_SUITE_P(Table, QualifiedGcdOnABrokenPair, testing::Values(
    Check{PairKind::iterative, "PAIR_WITH_GCD_RI", 7, int_min, "gcd_bounded_by_q"},
    Check{PairKind::recursive, "PAIR_WITH_GCD_RR", int_min, 6, "gcd_bounded_by_p"}),
    [](const auto& info) { return check_name(info.param); });

}  // namespace
