#pragma once

// The pair whose gcd runs Euclid's remainder loop on the magnitudes, in place.

#include "PAIR_WITH_GCD.hpp"

class PAIR_WITH_GCD_RI final : public PAIR_WITH_GCD {
public:
    static inline contract::Type type{"PAIR_WITH_GCD_RI"};
    contract::Type& generating_type() const override { return type; }

    std::int32_t gcd(Call call) const override;
};
