#include "PAIR_WITH_GCD_RI.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "PAIR_WITH_GCD_RR.hpp"
#include "failures.hpp"

using contract::Call;

namespace {

struct Case {
    std::int32_t p, q, gcd;
    const char* failing_clause;  // "" when the invariant holds
};

// A pair holding (p, q), set without any check.
PAIR_WITH_GCD_RI pair_of(std::int32_t p, std::int32_t q) {
    PAIR_WITH_GCD_RI pair;
    pair.set(p, q, Call::unqualified);
    return pair;
}

class IterativeResults : public testing::TestWithParam<Case> {};

TEST_P(IterativeResults, GivesTheDivisorAndTheClauseThatFails) {
    const Case c = GetParam();
    const PAIR_WITH_GCD_RI pair = pair_of(c.p, c.q);
    EXPECT_EQ(pair.gcd(Call::unqualified), c.gcd);
    EXPECT_EQ(failing_tag([&] { pair._invariant(); }), c.failing_clause);
}

INSTANTIATE_TEST_SUITE_P(Table, IterativeResults, testing::Values(
    Case{0, 0, 0, ""},
    Case{0, 7, 7, ""}, Case{7, 0, 7, ""}, Case{-7, 0, 7, ""}, Case{0, -7, 7, ""},
    Case{12, 18, 6, ""}, Case{18, 12, 6, ""},
    Case{-12, 18, 6, ""}, Case{12, -18, 6, ""}, Case{-12, -18, 6, ""}, Case{-4, -6, 2, ""},
    Case{2147483647, 1, 1, ""}, Case{2147483647, 2147483647, 2147483647, ""},
    Case{1134903170, 1836311903, 1, ""}, Case{1836311903, 1134903170, 1, ""},
    Case{int_min, 0, int_min, "gcd_nonnegative"},
    Case{int_min, int_min, int_min, "gcd_nonnegative"},
    Case{int_min, 6, 6, "gcd_bounded_by_p"},
    Case{int_min, 1, 1, "gcd_bounded_by_p"},
    Case{int_min, -1, 1, "gcd_bounded_by_p"},
    Case{int_min, 2147483647, 2147483647, "gcd_bounded_by_p"},
    Case{0, int_min, 0, "gcd_bounded_by_q"},
    Case{7, int_min, 7, "gcd_bounded_by_q"},
    Case{-1, int_min, 1, "gcd_bounded_by_q"}),
    [](const auto& info) { return case_name(info.param.p, info.param.q); });

// Both algorithms agree with std::gcd on pairs free of -2147483648.
TEST(Algorithms, AgreeWithTheStandardGcd) {
    std::mt19937 random(20261220);
    std::uniform_int_distribution<std::int32_t> any(int_min + 1, 2147483647);
    std::uniform_int_distribution<std::int32_t> small(-50, 50);
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t p = i % 2 ? any(random) : small(random);
        const std::int32_t q = i % 3 ? any(random) : small(random);
        PAIR_WITH_GCD_RR rr;
        rr.set(p, q, Call::creation);
        const std::int32_t expected = std::gcd(p, q);
        ASSERT_EQ(pair_of(p, q).gcd(Call::unqualified), expected) << p << ", " << q;
        ASSERT_EQ(unchecked_gcd(rr), expected) << p << ", " << q;
    }
}

TEST(IterativePair, NewPairIsZeroAndPassesItsCreationCheck) {
    PAIR_WITH_GCD_RI pair;
    EXPECT_EQ(pair.p(), 0);
    EXPECT_EQ(pair.q(), 0);
    EXPECT_NO_THROW(contract::check_creation(pair));
    EXPECT_EQ(pair.gcd(Call::qualified), 0);
}

TEST(IterativePair, QualifiedCallsCheckAndPass) {
    PAIR_WITH_GCD_RI pair;
    pair.set(12, 18, Call::qualified);
    EXPECT_EQ(pair.p(), 12);
    EXPECT_EQ(pair.q(), 18);
    EXPECT_EQ(pair.gcd(Call::qualified), 6);
    pair.set(-2147483647, 0, Call::qualified);
    EXPECT_EQ(pair.gcd(Call::qualified), 2147483647);
}

}  // namespace
