#pragma once

// Standard output: every put_ routine is one unbuffered write; a write that
// fails raises "Runtime I/O error.".

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ANY.hpp"

class STD_FILES : public ANY {
public:
    // A platform type: none of its contracts is monitored.
    static inline contract::Type type{"STD_FILES", false, false, false};
    contract::Type& generating_type() const override { return type; }

    void put_string(std::string_view s) const;
    void put_integer(std::int32_t i) const;
    void put_new_line() const;
};

// The single standard-files object, made on the first call, from `current`.
const STD_FILES& io(const ANY& current);

// What a write to a full non-blocking descriptor does: wait until the
// descriptor takes more, as a blocking one would, or give up at once.
enum class WhenFull { wait, give_up };

// Writes all of [data, data + size) to fd, through partial writes and
// interruptions; false when a write fails, or when fd is full and
// `when_full` is give_up. Allocates nothing: it also writes the report of
// exhausted memory.
bool write_all(int fd, const char* data, std::size_t size, WhenFull when_full);
