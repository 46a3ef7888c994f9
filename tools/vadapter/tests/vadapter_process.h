// vadapter run as a child process, as scripts run it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vadapter_test {

// Generous, for sanitizer builds on a busy machine: tests wait for events,
// so a passing test never waits this long.
inline constexpr std::chrono::milliseconds kDeadline{10000};

struct Exit {
    int status = -1;          // exit status, -1 if killed by a signal
    std::string output;       // all of stdout (runToExit only)
    std::string errorOutput;  // all of stderr
    std::map<std::string, std::string> summary;  // stderr's key=value lines
};

class VadapterProcess {
public:
    // Starts vadapter with args and reads the terminal's path from its first
    // line of output. Throws std::runtime_error if that fails.
    explicit VadapterProcess(const std::vector<std::string> &args);
    VadapterProcess(const VadapterProcess &) = delete;
    VadapterProcess &operator=(const VadapterProcess &) = delete;
    // Kills it if it is still running.
    ~VadapterProcess();

    const std::string &path() const noexcept { return path_; }

    // SIGTERM, then waitForExit.
    std::optional<Exit> stop();
    // Waits for it to end by itself; nullopt if it has not by the deadline.
    std::optional<Exit> waitForExit();

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    std::string path_;
};

// Runs vadapter with args until it exits (a bad command line, --help).
Exit runToExit(const std::vector<std::string> &args);

// A summary value as a number; fails the test if the key is missing.
unsigned long long summaryValue(const Exit &exit, const std::string &key);

}  // namespace vadapter_test
