// The program's entry: creates the root object and runs make on the
// command-line words. An exception that reaches here ends the program with
// the failure report on standard error and in exception_trace.log, status 1.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "STD_FILES.hpp"
#include "TAMREL.hpp"
#include "failure_report.hpp"

namespace {

// Standard output is unbuffered, so there is nothing to flush first. The
// report goes out in one write to each place, so that the reports of
// failing runs sharing a log never interleave.
void report(const std::string& text) {
    write_all(STDERR_FILENO, text.data(), text.size());
    const int log = ::open("exception_trace.log", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (log < 0) return;  // still reported on standard error
    write_all(log, text.data(), text.size());
    ::close(log);
}

}  // namespace

int main(int argc, char** argv) {
    // A write to a pipe whose reader has gone must fail as a write, not end
    // the process by a signal.
    std::signal(SIGPIPE, SIG_IGN);

    const ARRAY words(argc, argv);
    TAMREL root;
    try {
        static constexpr contract::Routine routine{"root's creation", "TAMREL"};
        contract::CallRecord creation{contract::Call::creation, root, routine};
        root.make(&words);
        creation.close();
    } catch (const contract::Failure& failure) {
        report(contract::failure_report("tamrel", failure.rows()));
        return 1;
    } catch (...) {
        // Nothing but our own failures should get here; still end with a report.
        const contract::Row row{"TAMREL", &root, "root's creation", "TAMREL", 0, nullptr, contract::routine_failure};
        report(contract::failure_report("tamrel", std::span(&row, 1)));
        return 1;
    }
    return 0;
}
