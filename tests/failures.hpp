#pragma once

// Helpers for tests that expect a contract failure.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "contract.hpp"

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

// Names a parameterised case after a word, readably and with letters, digits
// and '_' only: letters and digits as they are, '-' "minus", '+' "plus", ' '
// "space", tab "tab", any other byte "x" and two hex digits; a run of 16 or
// more of one character as that character, "times" and the count, and "then"
// before what follows ("0times1000then12"); the empty word "empty".
inline std::string word_name(std::string_view word) {
    if (word.empty()) return "empty";
    auto one = [](unsigned char c) -> std::string {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return std::string(1, char(c));
        if (c == '-') return "minus";
        if (c == '+') return "plus";
        if (c == ' ') return "space";
        if (c == '\t') return "tab";
        const char* hex = "0123456789ABCDEF";
        return std::string{'x', hex[c >> 4], hex[c & 0xF]};
    };
    std::string name;
    for (std::size_t at = 0; at < word.size();) {
        std::size_t end = word.find_first_not_of(word[at], at);
        if (end == std::string_view::npos) end = word.size();
        const std::string c = one(static_cast<unsigned char>(word[at]));
        if (end - at >= 16) {
            name += c + "times" + std::to_string(end - at) + (end < word.size() ? "then" : "");
        } else {
            for (std::size_t i = at; i < end; ++i) name += c;
        }
        at = end;
    }
    return name;
}

// Names a case after a list of words: their names with "_" between; no words "none".
inline std::string words_name(const std::vector<std::string>& words) {
    if (words.empty()) return "none";
    std::string name;
    for (const std::string& word : words) name += (name.empty() ? "" : "_") + word_name(word);
    return name;
}

inline std::string describe(const contract::Row& row) {
    std::string s = std::string(row.object_class) + " " + row.routine;
    if (row.position != 0) s += " @" + std::to_string(row.position);
    if (row.tag) s += std::string(" ") + row.tag + ":";
    if (std::string(row.routine_class) != row.object_class) s += std::string(" (From ") + row.routine_class + ")";
    return s + " " + row.nature;
}
