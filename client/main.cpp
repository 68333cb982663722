// The program's entry.

#include <csignal>

#include "root.hpp"

int main(int argc, char** argv) {
    // A write to a pipe whose reader has gone, or past the file-size limit,
    // must fail as a write and end in a report, not end the process by a
    // signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return run_root(argc, argv);
}
