// Fuzz target: the input is split into command-line words; each word's
// numeral test is checked against a grammar scan of its own, and the first
// two words, when both are numerals, drive both pair types through qualified
// calls, checked against std::gcd and against each other, or, with
// -2147483648 in either place, against the clause whose failure it must
// raise. Silent on success; on a mismatch a short message, then abort.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ARRAY.hpp"
#include "PAIR_WITH_GCD_RI.hpp"
#include "PAIR_WITH_GCD_RR.hpp"
#include "STRING_8.hpp"
#include "contract.hpp"
#include "escaped.hpp"
#include "numeral_oracle.hpp"

namespace {

using contract::Call;

constexpr std::int32_t int_min = -2147483647 - 1;
constexpr std::size_t max_words = 5;

[[noreturn]] void mismatch(const char* what, std::int64_t p, std::int64_t q, long long got, long long expected) {
    std::fprintf(stderr, "tamrel_fuzz: %s for (%lld, %lld): got %lld, expected %lld\n", what,
                 static_cast<long long>(p), static_cast<long long>(q), got, expected);
    std::abort();
}

void check_numeral(const STRING_8& word, std::string_view bytes) {
    const std::optional<std::int64_t> expected = oracle::numeral_value(bytes);
    const bool accepted = word.is_integer();
    if (accepted != expected.has_value()) {
        std::fprintf(stderr, "tamrel_fuzz: is_integer(\"%s\") is %s, expected %s\n", escaped(bytes, "\"").c_str(),
                     accepted ? "true" : "false", expected ? "true" : "false");
        std::abort();
    }
    if (expected && word.to_integer() != *expected) {
        std::fprintf(stderr, "tamrel_fuzz: to_integer(\"%s\") is %d, expected %lld\n", escaped(bytes, "\"").c_str(),
                     word.to_integer(), static_cast<long long>(*expected));
        std::abort();
    }
}

// Pairs made by a qualified gcd on a recursive pair free of -2147483648:
// none for (p, 0), 5 for (0, q), d(9d + 5)/2 for a chain of d pairs. The
// chain is walked here in 64 bits with C++'s truncating remainder.
std::uint64_t pairs_made_by_qualified_gcd(std::int64_t p, std::int64_t q) {
    if (q == 0) return 0;
    if (p == 0) return 5;
    std::uint64_t d = 0;
    for (std::int64_t a = p, b = q; b != 0; ++d) {
        const std::int64_t r = a % b;
        a = b;
        b = r;
    }
    return d * (9 * d + 5) / 2;
}

void check_divisors(std::int32_t p, std::int32_t q) {
    const std::int64_t expected = std::gcd(std::int64_t{p}, std::int64_t{q});

    PAIR_WITH_GCD_RI ri;
    ri.set(p, q, Call::qualified);
    const std::int32_t by_ri = ri.gcd(Call::qualified);
    if (ri.p() != p) mismatch("RI p after set", p, q, ri.p(), p);
    if (ri.q() != q) mismatch("RI q after set", p, q, ri.q(), q);
    if (by_ri != expected) mismatch("RI gcd", p, q, by_ri, expected);

    PAIR_WITH_GCD_RR rr;
    rr.set(p, q, Call::creation);
    const std::uint64_t before = PAIR_WITH_GCD_RR::made;
    const std::int32_t by_rr = rr.gcd(Call::qualified);
    const std::uint64_t made = PAIR_WITH_GCD_RR::made - before;
    if (by_rr != expected) mismatch("RR gcd", p, q, by_rr, expected);
    if (by_rr != by_ri) mismatch("RR gcd against RI gcd", p, q, by_rr, by_ri);
    const std::uint64_t expected_made = pairs_made_by_qualified_gcd(p, q);
    if (made != expected_made)
        mismatch("pairs made by RR qualified gcd", p, q, static_cast<long long>(made),
                 static_cast<long long>(expected_made));
}

// The clause a pair holding -2147483648 must fail on.
const char* ri_clause(std::int32_t p, std::int32_t q) {
    if (p == int_min) return q == 0 || q == int_min ? "gcd_nonnegative" : "gcd_bounded_by_p";
    return "gcd_bounded_by_q";  // (p, -2147483648), p = 0 included
}
const char* rr_clause(std::int32_t p, std::int32_t q) {
    if (p == 0 || q == 0 || p == q) return "gcd_nonnegative";
    return p == int_min ? "gcd_bounded_by_p" : "gcd_bounded_by_q";
}

// A qualified set with -2147483648 passes its entry check on the fresh pair,
// stores both members and fails its exit check on the given clause.
void check_set_fails(PAIR_WITH_GCD& pair, const char* kind, std::int32_t p, std::int32_t q, const char* clause) {
    const char* tag = nullptr;
    const char* nature = nullptr;
    bool raised = false;
    try {
        pair.set(p, q, Call::qualified);
    } catch (const contract::Failure& failure) {
        raised = true;
        tag = failure.tag();
        nature = failure.what();
    }
    if (!raised || tag == nullptr || std::strcmp(tag, clause) != 0 ||
        std::strcmp(nature, contract::invariant_violated) != 0) {
        std::fprintf(stderr, "tamrel_fuzz: %s set(%d, %d): %s%s, expected %s\n", kind, p, q,
                     raised ? "failed on " : "no failure", raised ? (tag ? tag : "(no tag)") : "", clause);
        std::abort();
    }
    if (pair.p() != p) mismatch("p after failed set", p, q, pair.p(), p);
    if (pair.q() != q) mismatch("q after failed set", p, q, pair.q(), q);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Words are split at NUL bytes, which no command-line word can hold; any
    // other byte may be inside one. The copy ends in NUL so that every word
    // is a C string, as the platform hands words over.
    std::vector<char> bytes(data, data + size);
    bytes.push_back('\0');
    std::vector<const char*> argv{"tamrel"};
    for (std::size_t start = 0; start < size && argv.size() <= max_words;) {
        argv.push_back(bytes.data() + start);
        start += std::strlen(bytes.data() + start) + 1;
    }
    const ARRAY words(static_cast<int>(argv.size()), argv.data());

    for (std::int32_t i = 1; i < words.count(); ++i) check_numeral(words.item(i), argv[static_cast<std::size_t>(i)]);

    if (words.count() < 3 || !words.item(1).is_integer() || !words.item(2).is_integer()) return 0;
    const std::int32_t p = words.item(1).to_integer();
    const std::int32_t q = words.item(2).to_integer();
    if (p != int_min && q != int_min) {
        check_divisors(p, q);
    } else {
        PAIR_WITH_GCD_RI ri;
        check_set_fails(ri, "RI", p, q, ri_clause(p, q));
        PAIR_WITH_GCD_RR rr;
        rr.set(0, 0, Call::creation);
        check_set_fails(rr, "RR", p, q, rr_clause(p, q));
    }
    return 0;
}
