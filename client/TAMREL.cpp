/*
 * Prints the greatest common divisor of the first two command-line words, or the usage text when
 * they are not both integers. make picks the pair kind from an optional third word, gets that
 * shared pair from pair_rr or pair_ri, sets it and asks it for the divisor. The words 12 18 r give
 * 6 through the recursive pair.
 */
#include "TAMREL.hpp"

#include "STD_FILES.hpp"

using contract::CallRecord;

void TAMREL::make(const ARRAY* words) {
    static constexpr contract::Routine routine{"make", "TAMREL"};
    CallRecord r{Call::creation, *this, routine};
    r.run([&] {
        r.check_invariant();
        r.at(1);
        // Index 0 is the program name, so two arguments mean a count of 3; testing it first keeps
        // item within bounds.
        if (words != nullptr && words->count() >= 3 && words->item(1).is_integer() && words->item(2).is_integer()) {
            r.at(3);
            bool recursive = false;
            if (words->count() > 3) {
                const STRING_8 selector = words->item(3);
                // Only the first character counts, in either case; an empty word gives the null
                // character and so the iterative pair.
                const char c = selector.item(selector.index_set().lower);
                recursive = lower_case(static_cast<unsigned char>(c)) == 'r';
            }
            PAIR_WITH_GCD* pair;
            if (recursive) {
                r.at(4);
                pair = pair_rr(Call::unqualified);
            } else {
                r.at(5);
                pair = pair_ri(Call::unqualified);
            }
            r.at(6);
            const std::int32_t a = words->item(1).to_integer();
            const std::int32_t b = words->item(2).to_integer();
            r.target(pair, "set").set(a, b, Call::qualified);
            r.at(7);
            const STD_FILES& files = io(*this);
            const std::int32_t g = r.target(pair, "gcd").gcd(Call::qualified);
            files.put_integer(g);
        } else {
            r.at(2);
            io(*this).put_string(usage);
        }
        r.at(8);
        io(*this).put_new_line();
        r.check_invariant();
        r.finish(9);
    });
}

PAIR_WITH_GCD_RR* TAMREL::pair_rr(Call call) {
    static constexpr contract::Routine routine{"pair_rr", "TAMREL"};
    CallRecord r{call, *this, routine};
    return r.run([&] {
        r.check_invariant();
        return once(r, shared_rr, [&] {
            r.at(1);
            PAIR_WITH_GCD_RR* pair = contract::create<PAIR_WITH_GCD_RR>(r);
            r.target(pair, "set").set(0, 0, Call::creation);
            contract::check_creation(*pair);
            // Stored before the postcondition, whose clause calls pair_rr again: that inner call
            // finds the query started but not done and returns this pointer, which would otherwise
            // still be null.
            shared_rr.result = pair;
            r.ensure(2, "pair_rr_exists", [&] { return pair_rr(Call::unqualified) != nullptr; });
        });
    });
}

PAIR_WITH_GCD_RI* TAMREL::pair_ri(Call call) {
    static constexpr contract::Routine routine{"pair_ri", "TAMREL"};
    CallRecord r{call, *this, routine};
    return r.run([&] {
        r.check_invariant();
        return once(r, shared_ri, [&] {
            r.at(1);
            PAIR_WITH_GCD_RI* pair = contract::create<PAIR_WITH_GCD_RI>(r);
            // Default creation already leaves both members 0, so no set precedes the check.
            contract::check_creation(*pair);
            shared_ri.result = pair;
            r.ensure(2, "pair_ri_exists", [&] { return pair_ri(Call::unqualified) != nullptr; });
        });
    });
}
