#pragma once

// Runs a program as a user would: given argv words, in a working directory
// of the test's own, with standard output going to a pipe (or to a full
// device, a pipe without reader, a file, or nowhere at all), perhaps under a
// file-size limit, with extra environment variables, or with a pipe that
// starts full and non-blocking and is read only after a while; collects
// standard output, standard error and how it ended.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct Outcome {
    int status = -1;  // exit status; -1 when it did not exit
    int signal = 0;   // the signal that ended it, if one did
    bool timed_out = false;  // killed after running too long
    std::string out;
    std::string err;
};

// Where standard output goes; `file` is the file "stdout" in the working
// directory.
enum class Stdout { pipe, dev_full, closed_pipe, closed, file };

struct Launch {
    Stdout where = Stdout::pipe;
    bool words_are_argv = false;  // the words are the whole argv (then they may even be empty)
    long file_size_limit = -1;    // the child's RLIMIT_FSIZE in bytes; -1 leaves it as it is
    std::vector<std::string> environment;   // NAME=value entries added to the child's
    std::chrono::seconds time_limit{20};    // a run still going then is killed
    // STDOUT_FILENO or STDERR_FILENO: that pipe is made non-blocking and
    // filled to the brim before the start, so the program's first write to
    // it would block; the filler is taken off again from what is read. -1:
    // neither.
    int full_nonblocking = -1;
    std::chrono::milliseconds read_after{0};  // nothing is read until this long after the start
};

// A fresh, empty working directory, removed again at the end of its scope.
class WorkDir {
public:
    WorkDir() {
        char path[] = "/tmp/tamrel-test-XXXXXX";
        if (::mkdtemp(path) == nullptr) std::abort();
        path_ = path;
    }
    ~WorkDir() { std::filesystem::remove_all(path_); }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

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

// Fills a non-blocking pipe until it takes no single byte more; returns how
// many filler bytes went in.
inline std::size_t fill_pipe(int fd, char filler) {
    const std::string chunk(4096, filler);
    std::size_t total = 0;
    for (std::size_t size = chunk.size(); size > 0;) {
        const ssize_t n = ::write(fd, chunk.data(), size);
        if (n > 0) {
            total += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            size = size == 1 ? 0 : 1;  // full for whole chunks: top it up byte by byte
        } else if (!(n < 0 && errno == EINTR)) {
            std::abort();
        }
    }
    return total;
}

// argv[0] is the program itself unless launch.words_are_argv. The child is
// started with posix_spawn, which stays fast when tests run it from several
// threads; standard output and error are drained together, so a flood on
// either cannot stall the run.
inline Outcome run_program(const std::string& program, const std::vector<std::string>& words,
                           const std::string& cwd, const Launch& launch) {
    const Stdout where = launch.where;
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) std::abort();
    constexpr char filler = '#';
    std::size_t filled = 0;
    if (launch.full_nonblocking >= 0) {
        // O_NONBLOCK belongs to the open pipe, so the child's descriptor has it too.
        const int end = launch.full_nonblocking == STDOUT_FILENO ? out[1] : err[1];
        if (::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK) != 0) std::abort();
        filled = fill_pipe(end, filler);
    }

    std::vector<std::string> args;
    if (!launch.words_are_argv) args.push_back(program);
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    switch (where) {
        case Stdout::pipe:
        case Stdout::closed_pipe:  // its reader is closed below: writes fail with EPIPE
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
            break;
        case Stdout::dev_full:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case Stdout::closed:
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
            break;
        case Stdout::file:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (cwd + "/stdout").c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);  // the program must protect itself
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (where == Stdout::closed_pipe) ::close(out[0]);

    std::vector<char*> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.push_back(*e);
    std::vector<std::string> extra = launch.environment;
    for (auto& e : extra) environment.push_back(e.data());
    environment.push_back(nullptr);

    // The child inherits the soft file-size limit it is spawned under; this
    // process writes nothing while the limit stands.
    rlimit saved_limit{};
    if (launch.file_size_limit >= 0) {
        ::getrlimit(RLIMIT_FSIZE, &saved_limit);
        rlimit limited = saved_limit;
        limited.rlim_cur = static_cast<rlim_t>(launch.file_size_limit);
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) std::abort();
    }
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environment.data());
    if (launch.file_size_limit >= 0) ::setrlimit(RLIMIT_FSIZE, &saved_limit);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) std::abort();
    ::close(out[1]);
    ::close(err[1]);

    Outcome o;
    const auto deadline = std::chrono::steady_clock::now() + launch.time_limit;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open_fds = 2;
    if (where != Stdout::pipe) {  // nothing to read from standard output
        if (where != Stdout::closed_pipe) ::close(out[0]);
        fds[0].fd = -1;
        open_fds = 1;
    }
    std::string* texts[2] = {&o.out, &o.err};
    std::this_thread::sleep_for(launch.read_after);
    while (open_fds > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            o.timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) std::abort();
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                texts[k]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[k].fd);
                fds[k].fd = -1;
                --open_fds;
            }
        }
    }
    for (const auto& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (filled > 0) {
        std::string& text = launch.full_nonblocking == STDOUT_FILENO ? o.out : o.err;
        if (text.compare(0, filled, std::string(filled, filler)) == 0) text.erase(0, filled);
    }
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    return o;
}

inline Outcome run_program(const std::string& program, const std::vector<std::string>& words,
                           const std::string& cwd, Stdout where = Stdout::pipe, bool words_are_argv = false) {
    Launch launch;
    launch.where = where;
    launch.words_are_argv = words_are_argv;
    return run_program(program, words, cwd, launch);
}

// One run in a fresh working directory of its own, and what it left in
// exception_trace.log there.
struct LoggedRun {
    Outcome outcome;
    bool has_log = false;
    std::string log;
};

inline LoggedRun run_in_new_dir(const std::string& program, const std::vector<std::string>& words,
                                const Launch& launch = {}) {
    const WorkDir dir;
    LoggedRun run;
    run.outcome = run_program(program, words, dir.path(), launch);
    run.has_log = dir.has("exception_trace.log");
    if (run.has_log) run.log = dir.read("exception_trace.log");
    return run;
}
