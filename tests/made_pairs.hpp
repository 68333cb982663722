#pragma once

// Pairs holding given members, made without any check, for tests that look
// at gcd and the invariant on their own.

#include <cstdint>
#include <memory>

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

enum class PairKind { iterative, recursive };

// A pair of either kind holding p and q, made as above.
inline std::unique_ptr<PAIR_WITH_GCD> pair_of(PairKind kind, std::int32_t p, std::int32_t q) {
    if (kind == PairKind::iterative) {
        auto pair = std::make_unique<PAIR_WITH_GCD_RI>();
        pair->set(p, q, contract::Call::unqualified);
        return pair;
    }
    auto pair = std::make_unique<PAIR_WITH_GCD_RR>();
    pair->set(p, q, contract::Call::creation);
    return pair;
}

inline const char* kind_name(PairKind kind) { return kind == PairKind::iterative ? "iterative" : "recursive"; }
