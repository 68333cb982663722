#include "PAIR_WITH_GCD.hpp"

#include "integer.hpp"

using contract::CallRecord;
using integer::magnitude;

// Every clause computes gcd anew, as an unqualified call; nothing is cached.
// The first clause that does not hold raises, and the later ones are not
// evaluated.
void PAIR_WITH_GCD::_invariant() const {
    static constexpr contract::Routine routine{"_invariant", "PAIR_WITH_GCD"};
    CallRecord r{Call::unqualified, *this, routine};
    r.run([&] {
        r.invariant_clause("gcd_nonnegative", [&] { return gcd(Call::unqualified) >= 0; });
        r.invariant_clause("gcd_bounded_by_p", [&] { return p_ == 0 || gcd(Call::unqualified) <= magnitude(p_); });
        r.invariant_clause("gcd_bounded_by_q", [&] { return q_ == 0 || gcd(Call::unqualified) <= magnitude(q_); });
    });
}
