#pragma once

// The pair whose gcd recurses through a fresh pair (q, p rem q) per step.

#include <cstdint>

#include "PAIR_WITH_GCD.hpp"

class PAIR_WITH_GCD_RR final : public PAIR_WITH_GCD {
public:
    static inline contract::Type type{"PAIR_WITH_GCD_RR"};
    contract::Type& generating_type() const override { return type; }

    // How many pairs of this type have been made in this process.
    static inline std::uint64_t made = 0;

    // Both members 0. Callers then run set as the creation procedure
    // (Call::creation) and the creation check.
    PAIR_WITH_GCD_RR() { ++made; }

    std::int32_t gcd(Call call) const override;
};
