/*
 * Sends text to file descriptors with no buffer in between. Each output routine opens a call
 * record and passes its bytes through put to write_all, whose false result becomes a Failure
 * raised inside the record's run, so the routine's own row is added as it leaves. write_all itself
 * raises nothing, which lets the failure report use it too.
 */
#include "STD_FILES.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "contract.hpp"

using contract::Call;
using contract::CallRecord;

namespace {

constexpr const char* io_error = "Runtime I/O error.";
constexpr const char* string_not_written = "FILE: unable to write STRING object.";
constexpr const char* character_not_written = "FILE: unable to write CHARACTER value.";

void put(const CallRecord& r, const char* data, std::size_t size, const char* failure) {
    if (!write_all(STDOUT_FILENO, data, size, WhenFull::wait)) r.raise(io_error, failure);
}

}  // namespace

// A size of 0 succeeds without a system call. On false, some leading bytes may already have gone
// out.
bool write_all(int fd, const char* data, std::size_t size, WhenFull when_full) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && when_full == WhenFull::wait) {
            // No time limit, as with a blocking descriptor. A reader that
            // goes away wakes the poll, and the next write fails.
            pollfd writable{fd, POLLOUT, 0};
            int ready;
            while ((ready = ::poll(&writable, 1, -1)) < 0 && errno == EINTR) {
            }
            if (ready < 0) return false;
            continue;
        }
        // A full descriptor under give_up also ends here. Zero counts as failure, since retrying
        // without progress could loop forever.
        if (n <= 0) return false;
        // After a partial write only the rest is sent: if 4 of 10 bytes were taken, the next pass
        // offers 6 from data + 4.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

const STD_FILES& io(const ANY& current) {
    static const STD_FILES* files = nullptr;
    static constexpr contract::Routine routine{"io", "ANY"};
    CallRecord r{Call::unqualified, current, routine};
    return r.run([&]() -> const STD_FILES& {
        if (files == nullptr) {
            static const STD_FILES the_files;
            // Stored before the postcondition below, which reads this pointer.
            files = &the_files;
            r.ensure(1, "io_not_void", [] { return files != nullptr; });
        }
        r.finish(2);
        return *files;
    });
}

void STD_FILES::put_string(std::string_view s) const {
    static constexpr contract::Routine routine{"put_string", "STD_FILES"};
    CallRecord r{Call::qualified, *this, routine};
    r.run([&] { put(r, s.data(), s.size(), string_not_written); });
}

void STD_FILES::put_integer(std::int32_t i) const {
    static constexpr contract::Routine routine{"put_integer", "STD_FILES"};
    CallRecord r{Call::qualified, *this, routine};
    r.run([&] {
        // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room;
        // it adds no terminator, hence the length from end.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
        put(r, digits, static_cast<std::size_t>(end - digits), string_not_written);
    });
}

void STD_FILES::put_new_line() const {
    static constexpr contract::Routine routine{"put_new_line", "STD_FILES"};
    CallRecord r{Call::qualified, *this, routine};
    r.run([&] { put(r, "\n", 1, character_not_written); });
}
