#include "PAIR_WITH_GCD_RR.hpp"

#include "integer.hpp"

std::int32_t PAIR_WITH_GCD_RR::gcd(Call call) const {
    static constexpr contract::Routine routine{"gcd", "PAIR_WITH_GCD_RR"};
    contract::CallRecord r{call, *this, routine};
    return r.run([&] {
        r.check_invariant();
        std::int32_t result;
        r.at(1);
        if (q() == 0) {
            r.at(2);
            result = integer::magnitude(p());
        } else {
            r.at(3);
            // The step's own pair, in automatic storage: it lives exactly as
            // long as this step, and nothing else refers to it.
            PAIR_WITH_GCD_RR next;
            const std::int32_t b = q();
            const std::int32_t a = p();
            next.set(b, integer::remainder(a, b), Call::creation);
            contract::check_creation(next);
            r.at(4);
            result = next.gcd(Call::qualified);
        }
        r.check_invariant();
        r.finish(5);
        return result;
    });
}
