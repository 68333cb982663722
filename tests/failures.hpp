#pragma once

// Helpers for tests that expect a contract failure.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "contract.hpp"
#include "failure_report.hpp"

inline constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

// The rows of a failure, copied out of the exception.
using Rows = std::vector<contract::Row>;

// Runs f and returns the rows of the failure it raises (none if it raises none).
template <class F>
Rows failure_rows(F f) {
    try {
        f();
    } catch (const contract::Failure& failure) {
        return Rows(failure.rows().begin(), failure.rows().end());
    }
    ADD_FAILURE() << "no failure was raised";
    return {};
}

// The failure report of these rows.
inline std::string report_of(std::span<const contract::Row> rows) {
    std::vector<char> buffer(contract::report_capacity);
    return std::string(contract::failure_report(buffer, "tamrel", rows));
}

// The tag of the failure f raises, or "" if the call passes.
template <class F>
std::string failing_tag(F f) {
    try {
        f();
    } catch (const contract::Failure& failure) {
        return failure.tag() ? failure.tag() : "(no tag)";
    }
    return "";
}

// gcd as an invariant clause sees it: computed with every check off.
template <class Pair>
std::int32_t unchecked_gcd(const Pair& pair) {
    std::int32_t result = 0;
    contract::evaluate([&] {
        result = pair.gcd(contract::Call::unqualified);
        return true;
    });
    return result;
}

// Names a parameterised case after its members, e.g. "m2147483648_5".
inline std::string case_name(std::int32_t p, std::int32_t q) {
    auto one = [](std::int32_t v) {
        std::string name = v < 0 ? "m" : "";
        name += std::to_string(v < 0 ? -static_cast<std::int64_t>(v) : v);
        return name;
    };
    return one(p) + "_" + one(q);
}

inline std::string describe(const contract::Row& row) {
    std::string s = std::string(row.object_class) + " " + row.routine;
    if (row.position != 0) s += " @" + std::to_string(row.position);
    if (row.tag) s += std::string(" ") + row.tag + ":";
    if (std::string(row.routine_class) != row.object_class) s += std::string(" (From ") + row.routine_class + ")";
    return s + " " + row.nature;
}
