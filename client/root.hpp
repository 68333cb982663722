#pragma once

// The program's root: creates the root object and runs make on the
// command-line words. A failure that reaches here becomes the failure report
// on standard error and in exception_trace.log in the working directory.

// Returns the process's exit status: 0 when make returns, 1 after a report.
int run_root(int argc, const char* const* argv);
