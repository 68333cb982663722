#pragma once

// 32-bit two's complement rules of the pairs, without undefined behaviour.

#include <cstdint>

namespace integer {

// v when v > 0, else its 32-bit negation; so the magnitude of -2147483648 is
// -2147483648 (negating it in int32_t would overflow, so negate unsigned).
constexpr std::int32_t magnitude(std::int32_t v) {
    return v > 0 ? v : static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

// x rem y, truncating toward zero with the sign of x; y must not be 0. The
// remainder by -1 is 0, also for -2147483648, where a 32-bit x % y would
// trap; in 64 bits it is defined, and the result always fits 32 bits.
constexpr std::int32_t remainder(std::int32_t x, std::int32_t y) {
    return static_cast<std::int32_t>(std::int64_t{x} % std::int64_t{y});
}

}  // namespace integer
