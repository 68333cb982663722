#pragma once

// Points a descriptor at another open descriptor, or at a file it opens,
// until restore() or the end of its scope, then back at what it was.
// Redirecting and restoring allocate nothing.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class Redirect {
public:
    // fd refers to what `to` refers to.
    Redirect(int fd, int to) : fd_(fd), saved_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {
        if (saved_ < 0 || ::dup2(to, fd) < 0) std::abort();
    }
    // fd refers to the file at path, opened with flags (created with mode 0644).
    Redirect(int fd, const std::string& path, int flags) : fd_(fd), saved_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {
        const int file = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        if (saved_ < 0 || file < 0 || ::dup2(file, fd) < 0) std::abort();
        ::close(file);
    }
    ~Redirect() { restore(); }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, fd_);
        ::close(saved_);
        saved_ = -1;
    }

private:
    int fd_;
    int saved_;
};
