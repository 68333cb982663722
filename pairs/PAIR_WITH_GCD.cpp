#include "PAIR_WITH_GCD.hpp"

#include "integer.hpp"

using contract::CallRecord;

void PAIR_WITH_GCD::set(std::int32_t a, std::int32_t b, Call call) {
    CallRecord r{call, *this, "set", "PAIR_WITH_GCD"};
    r.check_invariant();
    r.at(1);
    p_ = a;
    r.at(2);
    q_ = b;
    r.ensure(3, "new_p_accepted", [&] { return p_ == a; });
    r.ensure(4, "new_q_accepted", [&] { return q_ == b; });
    r.check_invariant();
    r.finish(5);
}

// Every clause computes gcd anew, as an unqualified call; nothing is cached.
void PAIR_WITH_GCD::_invariant() const {
    CallRecord r{Call::unqualified, *this, "_invariant", "PAIR_WITH_GCD"};
    r.invariant_clause("gcd_nonnegative", [&] { return gcd(Call::unqualified) >= 0; });
    r.invariant_clause("gcd_bounded_by_p", [&] { return p_ == 0 || gcd(Call::unqualified) <= magnitude(p_); });
    r.invariant_clause("gcd_bounded_by_q", [&] { return q_ == 0 || gcd(Call::unqualified) <= magnitude(q_); });
    r.close();
}
