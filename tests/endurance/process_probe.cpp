/*
 * Measures the calling process through getrusage and Linux's /proc/self. Descriptors and threads
 * are counted as directory entries, one for each. Nothing is kept between calls, so a caller takes
 * a figure before and after its work and compares the two, using settles where a count needs time
 * to come to rest.
 */
#include "process_probe.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace endurance {
namespace {

std::size_t entriesOf(const char *directory) {
    std::size_t count = 0;
    // The iterator skips the dot and dot-dot entries, so no correction is needed for them.
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(directory)) ++count;
    return count;
}

}  // namespace

double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::size_t residentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    // statm counts in pages, with the resident ones second: 1000 pages of 4096 bytes make 4000
    // KiB.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

// The directory iterator holds a descriptor of its own while it counts.
std::size_t openDescriptors() { return entriesOf("/proc/self/fd") - 1; }

std::size_t threads() { return entriesOf("/proc/self/task"); }

std::size_t threadsNamed(std::string_view name) {
    std::size_t count = 0;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string taskName;
        // A thread may end between being listed and being read; the read then fails and it is not
        // counted. The kernel keeps at most 15 characters of a name, so a longer `name` matches
        // nothing.
        if (std::getline(comm, taskName) && taskName == name) ++count;
    }
    return count;
}

bool settles(const std::function<bool()> &settled, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so it is tried at least once even with a
    // timeout of zero.
    while (!settled()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace endurance
