#pragma once

// The failure report printed when an exception ends the program: a header,
// then two lines and a separator per row, from where the exception was
// raised outward; the last row (the root's) is marked "Exit".

#include <span>
#include <string>
#include <string_view>

#include "contract.hpp"

namespace contract {

std::string failure_report(std::string_view system_name, std::span<const Row> rows);

}  // namespace contract
