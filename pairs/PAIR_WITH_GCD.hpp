#pragma once

// The deferred pair of two 32-bit integers that can be asked for its
// greatest common divisor. Invariant: the divisor is not negative, and not
// larger than the magnitude of a non-zero member.

#include <cstdint>

#include "ANY.hpp"
#include "contract.hpp"

class PAIR_WITH_GCD : public ANY {
public:
    using Call = contract::Call;

    std::int32_t p() const { return p_; }
    std::int32_t q() const { return q_; }

    // Afterwards p = a and q = b. Also the creation procedure of
    // PAIR_WITH_GCD_RR, called then with Call::creation.
    inline void set(std::int32_t a, std::int32_t b, Call call);

    // Bound by the actual type: iterative or recursive.
    virtual std::int32_t gcd(Call call) const = 0;

    void _invariant() const override;

protected:
    PAIR_WITH_GCD() = default;

private:
    std::int32_t p_ = 0;
    std::int32_t q_ = 0;
};

// Inline: each recursive step calls it, as a creation call whose invariant
// checks then compile away.
void PAIR_WITH_GCD::set(std::int32_t a, std::int32_t b, Call call) {
    static constexpr contract::Routine routine{"set", "PAIR_WITH_GCD"};
    contract::CallRecord r{call, *this, routine};
    r.run([&] {
        r.check_invariant();
        r.at(1);
        p_ = a;
        r.at(2);
        q_ = b;
        r.ensure(3, "new_p_accepted", [&] { return p_ == a; });
        r.ensure(4, "new_q_accepted", [&] { return q_ == b; });
        r.check_invariant();
        r.finish(5);
    });
}
