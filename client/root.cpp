#include "root.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <span>

#include "STD_FILES.hpp"
#include "TAMREL.hpp"
#include "failure_report.hpp"

namespace {

// Writes the report without touching the heap, since memory may be what ran
// out. Standard output is unbuffered, so there is nothing to flush first.
// The report goes out in one write to each place, so that the reports of
// failing runs sharing a log never interleave. Standard error is waited on
// when it is full, as standard output is. The log never is: it is opened
// without blocking, and one that cannot be opened or written at once (a
// FIFO nobody reads, or one whose reader has let it fill) is skipped; the
// report still stands on standard error.
void report(std::span<const contract::Row> rows) {
    static char buffer[contract::report_capacity];
    const std::string_view text = contract::failure_report(buffer, "tamrel", rows);
    write_all(STDERR_FILENO, text.data(), text.size(), WhenFull::wait);
    const int log = ::open("exception_trace.log", O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    if (log < 0) return;
    write_all(log, text.data(), text.size(), WhenFull::give_up);
    ::close(log);
}

}  // namespace

int run_root(int argc, const char* const* argv) {
    const ARRAY words(argc, argv);
    TAMREL root;
    static constexpr contract::Routine routine{"root's creation", "TAMREL"};
    contract::CallRecord creation{contract::Call::creation, root, routine};
    try {
        creation.run([&] { root.make(&words); });
    } catch (const contract::Failure& failure) {
        report(failure.rows());
        return 1;
    } catch (...) {
        // Nothing but our own failures should get here; still end with a report.
        const contract::Row row = creation.row(contract::routine_failure, nullptr);
        report(std::span(&row, 1));
        return 1;
    }
    return 0;
}
