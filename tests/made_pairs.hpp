#pragma once

// Pairs holding given members, made without any check, for tests that look
// at gcd and the invariant on their own.

#include <cstdint>

#include "PAIR_WITH_GCD_RI.hpp"
#include "PAIR_WITH_GCD_RR.hpp"

// An iterative pair: default creation, then an unqualified set.
inline PAIR_WITH_GCD_RI iterative_pair(std::int32_t p, std::int32_t q) {
    PAIR_WITH_GCD_RI pair;
    pair.set(p, q, contract::Call::unqualified);
    return pair;
}

// A recursive pair made the way the system makes one: set as its creation
// procedure, without the creation check. A wrapper, so that the pair is
// never copied.
struct RecursivePairOf {
    PAIR_WITH_GCD_RR pair;
    RecursivePairOf(std::int32_t p, std::int32_t q) { pair.set(p, q, contract::Call::creation); }
};
