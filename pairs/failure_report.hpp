#pragma once

// The failure report printed when an exception ends the program: a header,
// then two lines and a separator per row, from where the exception was
// raised outward; the last row (the root's) is marked "Exit".

#include <cstddef>
#include <span>
#include <string_view>

#include "contract.hpp"

namespace contract {

// Every field of a row is cut to a fixed width, so a row takes at most
// row_size bytes, and the header at most header_size with a system name of
// up to 128 characters. A buffer of report_capacity bytes holds the report of
// any Failure whole.
inline constexpr std::size_t row_size = 512;
inline constexpr std::size_t header_size = 512;
inline constexpr std::size_t report_capacity = header_size + Failure::capacity * row_size;

// Formats the report into `out` and returns the text written there. It
// allocates nothing, so it works when memory is exhausted; a report longer
// than `out` is cut.
std::string_view failure_report(std::span<char> out, std::string_view system_name, std::span<const Row> rows) noexcept;

}  // namespace contract
