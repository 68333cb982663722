#pragma once

// The numeral rules, read character by character: a model for tests to
// compare the program with, written apart from the program's own parsing.

#include <climits>
#include <cstdint>
#include <optional>
#include <cstddef>
#include <string_view>

namespace oracle {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a numeral: spaces (code 32 only), at most one sign right
// before the first digit, one or more ASCII digits, spaces; the value within
// the 32-bit signed range. Anything else has no value.
inline std::optional<std::int64_t> numeral_value(std::string_view w) {
    std::size_t i = 0;
    const std::size_t n = w.size();
    while (i < n && w[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (w[i] == '+' || w[i] == '-')) {
        negative = w[i] == '-';
        ++i;
    }
    const std::size_t first_digit = i;
    while (i < n && is_digit(w[i])) ++i;
    const std::size_t end_of_digits = i;
    if (end_of_digits == first_digit) return std::nullopt;
    while (i < n && w[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    std::size_t significant = first_digit;
    while (significant < end_of_digits && w[significant] == '0') ++significant;
    if (end_of_digits - significant > 10) return std::nullopt;  // beyond any 32-bit magnitude
    std::int64_t magnitude = 0;
    for (std::size_t k = significant; k < end_of_digits; ++k) magnitude = magnitude * 10 + (w[k] - '0');
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
}

}  // namespace oracle
