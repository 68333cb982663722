#pragma once

// The command-line words as an array of STRING_8 indexed from 0: index 0 is
// the program name, 1 to count - 1 the user's words in order.

#include <cstdint>

#include "STRING_8.hpp"

class ARRAY {
public:
    ARRAY(int argc, const char* const* argv) : count_(argv == nullptr || argc < 0 ? 0 : argc), argv_(argv) {}

    std::int32_t count() const { return count_; }
    // 0 <= i < count.
    STRING_8 item(std::int32_t i) const { return STRING_8(argv_[i]); }

private:
    std::int32_t count_;
    const char* const* argv_;
};
