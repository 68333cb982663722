#pragma once

// Runs a program as a user would: given argv words, in a working directory
// of the test's own, with standard output going to a pipe (or to a file or
// a closed pipe); collects standard output, standard error and how it ended.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct Outcome {
    int status = -1;  // exit status; -1 when ended by a signal
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

enum class Stdout { pipe, dev_full, closed_pipe, closed };

// A fresh, empty working directory, removed again at the end of its scope.
class WorkDir {
public:
    WorkDir() {
        char path[] = "/tmp/tamrel-test-XXXXXX";
        if (::mkdtemp(path) == nullptr) std::abort();
        path_ = path;
    }
    ~WorkDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

private:
    std::string path_;
};

inline std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// argv[0] is the program itself unless words_are_argv says the words are the
// whole argv (then they may even be empty).
inline Outcome run_program(const std::string& program, const std::vector<std::string>& words,
                           const std::string& cwd, Stdout where = Stdout::pipe, bool words_are_argv = false) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) std::abort();
    if (where == Stdout::closed_pipe) ::close(out[0]);  // no reader: writes fail with EPIPE

    std::vector<std::string> args;
    if (!words_are_argv) args.push_back(program);
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        if (where == Stdout::dev_full) {
            const int full = ::open("/dev/full", O_WRONLY);
            ::dup2(full, STDOUT_FILENO);
        } else if (where == Stdout::closed) {
            ::close(STDOUT_FILENO);
        } else {
            ::dup2(out[1], STDOUT_FILENO);
        }
        ::dup2(err[1], STDERR_FILENO);
        ::signal(SIGPIPE, SIG_DFL);  // the program must protect itself
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Outcome o;
    if (where != Stdout::closed_pipe) o.out = drain(out[0]);
    o.err = drain(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    return o;
}
