/*
 * Runs vadapter as a child with its stdout and stderr on pipes, and collects what it prints and
 * how it ends. spawn() starts the child, readUntil() reads a pipe under a deadline, and
 * waitStatus() reaps the process. VadapterProcess keeps a child running once its first line has
 * given the terminal path, while runToExit() follows one to its end. The end of stderr is taken as
 * the sign that the child has gone, so the parent must hold no write end of that pipe.
 */
#include "vadapter_process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char **environ;

namespace vadapter_test {
namespace {

using Clock = std::chrono::steady_clock;

// Reads from fd until `done` says so, EOF, or the deadline. True unless the
// deadline passed first.
template <typename Done>
bool readUntil(int fd, std::string &text, Clock::time_point deadline, Done done) {
    std::array<char, 4096> chunk;
    while (!done(text)) {
        // Computed anew on each pass, so output that trickles in cannot extend the deadline.
        // Rounding up keeps the last fraction of a millisecond from ending the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return false;
        if (n < 0) return true;  // nothing more will come
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        // End of file and read errors also return true, so a caller that needs `done` to hold must
        // test the text again.
        if (got <= 0) return true;
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return true;
}

// Cuts each line at its first '=', so "a=b=c" gives key "a" and value "b=c". Lines without '=' are
// skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> parseSummary(const std::string &text) {
    std::map<std::string, std::string> summary;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != line.npos) summary[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return summary;
}

// The read ends of the child's two pipes; whoever receives this must close both and reap the pid.
struct Spawned {
    pid_t pid;
    int out;
    int err;
};

// The parent closes its copies of the write ends after the spawn; otherwise reads from the pipes
// would never reach end of file.
Spawned spawn(const std::vector<std::string> &args) {
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    // Close-on-exec keeps the pipe descriptors themselves out of the child. The copies that dup2
    // makes on stdout and stderr do not inherit the flag and stay open.
    if (::pipe2(out.data(), O_CLOEXEC) != 0 || ::pipe2(err.data(), O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> argv = {VADAPTER_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> pointers;
    // These pointers lead into the strings of `argv`, which must not change or go away before the
    // spawn. The list ends with a null pointer.
    for (std::string &arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn returns the error number itself, so `error` is checked and not errno.
    const int error = ::posix_spawn(&pid, VADAPTER_PATH, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (error != 0) {
        ::close(out[0]);
        ::close(err[0]);
        throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(error));
    }
    return {pid, out[0], err[0]};
}

int waitStatus(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

VadapterProcess::VadapterProcess(const std::vector<std::string> &args) {
    const Spawned child = spawn(args);
    pid_ = child.pid;
    stdout_ = child.out;
    stderr_ = child.err;
    std::string output;
    const auto hasLine = [](const std::string &text) { return text.find('\n') != text.npos; };
    readUntil(stdout_, output, Clock::now() + kDeadline, hasLine);
    // readUntil may have stopped at end of file or at the deadline, so the text decides. Without a
    // full line, the child's stderr goes into the exception to show the cause.
    if (!hasLine(output)) {
        std::string errors;
        readUntil(stderr_, errors, Clock::now() + kDeadline, [](const std::string &) { return false; });
        throw std::runtime_error("vadapter printed no path; stderr: " + errors);
    }
    path_ = output.substr(0, output.find('\n'));
}

// The wait after SIGKILL reaps the child so that no zombie remains. After a successful waitForExit
// pid_ is -1 and only the pipes are closed.
VadapterProcess::~VadapterProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitStatus(pid_);
    }
    ::close(stdout_);
    ::close(stderr_);
}

// Once the child has been reaped, no signal is sent and the result is nullopt.
std::optional<Exit> VadapterProcess::stop() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
    return waitForExit();
}

// On a timeout pid_ stays set, so the caller can try again or leave the kill to the destructor.
std::optional<Exit> VadapterProcess::waitForExit() {
    if (pid_ <= 0) return std::nullopt;
    Exit exit;
    // stderr reaches its end when the process does.
    if (!readUntil(stderr_, exit.errorOutput, Clock::now() + kDeadline,
                   [](const std::string &) { return false; }))
        return std::nullopt;
    exit.status = waitStatus(pid_);
    // The system may give a reaped pid to another process, so it must not be signalled again.
    pid_ = -1;
    exit.summary = parseSummary(exit.errorOutput);
    return exit;
}

// Reads stdout to its end before stderr. Unlike waitForExit it leaves `summary` empty.
Exit runToExit(const std::vector<std::string> &args) {
    const Spawned child = spawn(args);
    Exit exit;
    std::string output;
    readUntil(child.out, output, Clock::now() + kDeadline, [](const std::string &) { return false; });
    readUntil(child.err, exit.errorOutput, Clock::now() + kDeadline,
              [](const std::string &) { return false; });
    ::close(child.out);
    ::close(child.err);
    exit.status = waitStatus(child.pid);
    exit.output = std::move(output);
    return exit;
}

// A value that does not begin with a number makes stoull throw, which also fails the test.
unsigned long long summaryValue(const Exit &exit, const std::string &key) {
    const auto found = exit.summary.find(key);
    if (found == exit.summary.end()) {
        ADD_FAILURE() << "no " << key << " in the summary:\n" << exit.errorOutput;
        return 0;
    }
    return std::stoull(found->second);
}

}  // namespace vadapter_test
