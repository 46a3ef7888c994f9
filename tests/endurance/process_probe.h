// What this process holds and spends, read from the kernel: for tests that
// look for leaks and spinning, and for the benchmarks.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>

namespace endurance {

// User and system CPU time of the whole process so far, in seconds.
double cpuSeconds();
// Resident memory, in KiB.
std::size_t residentKiB();
// Entries of /proc/self/fd and /proc/self/task.
std::size_t openDescriptors();
std::size_t threads();
// Threads whose name (/proc/self/task/*/comm) is `name`.
std::size_t threadsNamed(std::string_view name);

// A thread stays listed in /proc/self/task for a moment after it has been
// joined: counts of threads are taken once `settled` holds, or `timeout`
// has passed. True if it held.
bool settles(const std::function<bool()> &settled,
             std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace endurance
