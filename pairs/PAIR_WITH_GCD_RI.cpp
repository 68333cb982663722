#include "PAIR_WITH_GCD_RI.hpp"

#include "integer.hpp"

using integer::magnitude;

std::int32_t PAIR_WITH_GCD_RI::gcd(Call call) const {
    static constexpr contract::Routine routine{"gcd", "PAIR_WITH_GCD_RI"};
    contract::CallRecord r{call, *this, routine};
    return r.run([&] {
        r.check_invariant();
        r.at(1);
        std::int32_t x = magnitude(p());
        r.at(2);
        std::int32_t y = magnitude(q());
        r.at(3);
        // A signed test: a negative y (the magnitude of -2147483648) ends the
        // loop as 0 does. Inside, y > 0, so the remainder is always defined.
        while (y > 0) {
            std::int32_t rem = integer::remainder(x, y);
            x = y;
            y = rem;
        }
        r.check_invariant();
        r.finish(7);
        return x;
    });
}
