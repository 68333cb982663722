#include "STRING_8.hpp"

#include <charconv>

std::optional<std::int32_t> STRING_8::value() const {
    std::string_view s = text_;
    // A space is code 32 alone.
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // from_chars takes "-" but not "+"; a "+" must stand right before a digit.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    }
    // Exact for any number of digits: out of range is an error, never a wrap.
    std::int32_t v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}
