/*
 * Checks that io gives every host the same object, then drives its output routines with standard
 * output replaced by real descriptors: /dev/full makes writes fail, and a pipe lets the exact
 * bytes be read back. Failures are compared as the rows that failure_rows collects.
 */
#include "STD_FILES.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "failures.hpp"
#include "redirect.hpp"
#include "test_object.hpp"

namespace {

using HOST = TestObject<"HOST">;

TEST(StandardOutput, IoIsOneObject) {
    const HOST host;
    EXPECT_EQ(&io(host), &io(HOST()));
}

TEST(StandardOutput, FailedWritesRaiseTheIoErrorOfTheirRoutine) {
    const HOST host;
    const STD_FILES& files = io(host);
    // On Linux /dev/full opens normally but refuses writes with ENOSPC, so the error arises in the
    // write itself and has to surface before the routine returns.
    const Redirect full(STDOUT_FILENO, "/dev/full", O_WRONLY);
    struct Expect {
        std::function<void()> put;
        std::string row;
    };
    for (const auto& e : {
             Expect{[&] { files.put_string("x"); }, "STD_FILES put_string FILE: unable to write STRING object.:"},
             Expect{[&] { files.put_integer(-7); }, "STD_FILES put_integer FILE: unable to write STRING object.:"},
             Expect{[&] { files.put_new_line(); }, "STD_FILES put_new_line FILE: unable to write CHARACTER value.:"},
         }) {
        const Rows rows = failure_rows(e.put);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(describe(rows[0]), e.row + " Runtime I/O error.");
        EXPECT_EQ(rows[0].object, &files);
        EXPECT_STREQ(rows[1].nature, "Routine failure.");
    }
    EXPECT_NO_THROW(files.put_string(""));  // writes nothing, so cannot fail
}

TEST(StandardOutput, IntegersAreWrittenInPlainDecimal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Redirect to_pipe(STDOUT_FILENO, fds[1]);
    const HOST host;
    for (const std::int32_t i : {0, 7, -7, 2147483647, int_min}) io(host).put_integer(i);
    io(host).put_new_line();
    // Nothing reads while the routines write, so their 26 bytes must fit in the pipe. Standard
    // output lets go of the write end here, before the single read.
    to_pipe.restore();
    ::close(fds[1]);
    char buffer[128] = {};
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "07-72147483647-2147483648\n");
}

}  // namespace
