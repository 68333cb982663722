#pragma once

// The root type: make runs the program on the command-line words; pair_rr
// and pair_ri hand out the one shared pair of each kind.

#include "ANY.hpp"
#include "ARRAY.hpp"
#include "PAIR_WITH_GCD_RI.hpp"
#include "PAIR_WITH_GCD_RR.hpp"
#include "contract.hpp"
#include "once.hpp"

class TAMREL : public ANY {
public:
    using Call = contract::Call;

    static inline contract::Type type{"TAMREL"};
    contract::Type& generating_type() const override { return type; }

    static constexpr const char* usage = "Please call the tamrel with two integer arguments!";

    // The creation procedure: the divisor of words 1 and 2, or the usage
    // message, and a line feed, on standard output.
    void make(const ARRAY* words);

    // The shared pairs, made and checked on the first call of each.
    PAIR_WITH_GCD_RR* pair_rr(Call call);
    PAIR_WITH_GCD_RI* pair_ri(Call call);

    // Process-wide state of the two queries (not per object).
    static inline Once<PAIR_WITH_GCD_RR> shared_rr;
    static inline Once<PAIR_WITH_GCD_RI> shared_ri;
};
