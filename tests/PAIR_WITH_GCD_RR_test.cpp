#include "PAIR_WITH_GCD_RR.hpp"

#include <gtest/gtest.h>

#include "failures.hpp"
#include "made_pairs.hpp"

using contract::Call;

namespace {

// The number of pairs a qualified call makes counts every check it runs: an
// extra check or a missing one changes it.
struct Count {
    std::int32_t p, q;
    std::uint64_t pairs_made;
};

class PairsMade : public testing::TestWithParam<Count> {};

TEST_P(PairsMade, ByAQualifiedCall) {
    const Count c = GetParam();
    const RecursivePairOf made(c.p, c.q);
    const std::uint64_t before = PAIR_WITH_GCD_RR::made;
    made.pair.gcd(Call::qualified);
    EXPECT_EQ(PAIR_WITH_GCD_RR::made - before, c.pairs_made);
}

INSTANTIATE_TEST_SUITE_P(Counts, PairsMade, testing::Values(
    Count{12, 18, 48}, Count{18, 12, 23}, Count{12, 6, 7},
    Count{-12, 18, 48},
    Count{0, 7, 5}, Count{0, -7, 5}, Count{7, 0, 0}, Count{0, 0, 0},
    Count{1134903170, 1836311903, 9225}),  // d(9d + 5)/2 with d = 45
    [](const auto& info) { return case_name(info.param.p, info.param.q); });

TEST(RecursivePair, UncheckedCallStillMakesTheWholeChain) {
    const RecursivePairOf made(12, 18);
    const std::uint64_t before = PAIR_WITH_GCD_RR::made;
    EXPECT_EQ(unchecked_gcd(made.pair), 6);
    EXPECT_EQ(PAIR_WITH_GCD_RR::made - before, 3u);  // (18, 12), (12, 6), (6, 0)
}

// The pairs one check of the invariant makes show which clauses it ran, in
// which order, and that it stops at the first that fails: every clause that
// needs gcd computes it anew, and each gcd makes the pairs of its chain.
struct InvariantCheck {
    std::int32_t p, q;
    std::uint64_t pairs_made;
    const char* failing_clause;  // "" when the invariant holds
};

class InvariantChecks : public testing::TestWithParam<InvariantCheck> {};

TEST_P(InvariantChecks, MakeThePairsOfTheClausesUpToTheFirstThatFails) {
    const InvariantCheck c = GetParam();
    const RecursivePairOf made(c.p, c.q);
    const std::uint64_t before = PAIR_WITH_GCD_RR::made;
    EXPECT_EQ(failing_tag([&] { made.pair._invariant(); }), c.failing_clause);
    EXPECT_EQ(PAIR_WITH_GCD_RR::made - before, c.pairs_made);
}

INSTANTIATE_TEST_SUITE_P(Table, InvariantChecks, testing::Values(
    // gcd of (0, 7) makes (7, 0); gcd_bounded_by_p needs no gcd when p is 0
    InvariantCheck{0, 7, 2, ""},
    // gcd makes (-2147483648, 0); the first clause fails, no other runs
    InvariantCheck{0, int_min, 1, "gcd_nonnegative"},
    // gcd makes (6, -2), (-2, 0); gcd_nonnegative holds, gcd_bounded_by_p fails
    InvariantCheck{int_min, 6, 4, "gcd_bounded_by_p"},
    // gcd makes (-2147483648, 6), (6, -2), (-2, 0); the third clause fails
    InvariantCheck{6, int_min, 9, "gcd_bounded_by_q"}),
    [](const auto& info) { return case_name(info.param.p, info.param.q); });

// Outside any clause and unqualified, gcd has no entry check: the failure
// moves to the creation check of the first new pair, at position 3.
TEST(RecursivePair, UnqualifiedCallFailsAtTheCreationCheckOfItsFirstPair) {
    struct Expect {
        std::int32_t p;
        const char* clause;
    };
    for (const Expect e : {Expect{7, "gcd_bounded_by_p"}, Expect{int_min, "gcd_nonnegative"}}) {
        const RecursivePairOf made(e.p, int_min);
        const Rows rows = failure_rows([&] { made.pair.gcd(Call::unqualified); });
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_STREQ(rows[0].tag, e.clause);
        EXPECT_STREQ(rows[0].routine, "_invariant");
        EXPECT_NE(rows[0].object, &made.pair);  // the new pair
        EXPECT_EQ(rows[1].object, rows[0].object);
        EXPECT_EQ(describe(rows[2]), "PAIR_WITH_GCD_RR gcd @3 Routine failure.");
        EXPECT_EQ(rows[2].object, &made.pair);
    }
}

TEST(RecursivePair, UnqualifiedCallOnPairsWithoutCreationFailureReturns) {
    EXPECT_EQ(RecursivePairOf(int_min, 0).pair.gcd(Call::unqualified), int_min);
    EXPECT_EQ(RecursivePairOf(int_min, 6).pair.gcd(Call::unqualified), 2);
}

}  // namespace
