#pragma once

// A command-line word: its bytes as the platform hands them over, with
// characters at positions from 1, and the numeral test and conversion.

#include <cstdint>
#include <optional>
#include <string_view>

struct INTEGER_INTERVAL {
    std::int32_t lower;
    std::int32_t upper;
};

class STRING_8 {
public:
    explicit STRING_8(std::string_view text) : text_(text) {}

    std::int32_t count() const { return static_cast<std::int32_t>(text_.size()); }
    INTEGER_INTERVAL index_set() const { return {1, count()}; }

    // The character at position i; past the last one, the null character.
    char item(std::int32_t i) const {
        return i >= 1 && i <= count() ? text_[static_cast<std::size_t>(i - 1)] : '\0';
    }

    // Spaces, at most one sign right before the digits, one or more digits,
    // spaces; the value within -2147483648..2147483647.
    bool is_integer() const { return value().has_value(); }
    // The value of a word for which is_integer holds (0 for any other).
    std::int32_t to_integer() const { return value().value_or(0); }

private:
    std::optional<std::int32_t> value() const;

    std::string_view text_;
};

// Lower case of one character code: only A to Z change; no locale.
constexpr unsigned char lower_case(unsigned char code) {
    return code >= 'A' && code <= 'Z' ? static_cast<unsigned char>(code + ('a' - 'A')) : code;
}
