/*
 * Exercises the iterative pair from creation through qualified calls, whose checks must all pass
 * for the expected values to come back.
 */
#include "PAIR_WITH_GCD_RI.hpp"

#include <gtest/gtest.h>

using contract::Call;

namespace {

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
    // The lowest value whose magnitude still fits in 32 bits.
    pair.set(-2147483647, 0, Call::qualified);
    EXPECT_EQ(pair.gcd(Call::qualified), 2147483647);
}

}  // namespace
