/*
 * Turns a period into ticks through a timerfd. start() arms the timer at an absolute time and lets
 * the kernel repeat it, the event loop waits on the descriptor, and takeTicks() collects what has
 * expired since the last read.
 */
#include "ticker.h"

#include <ctime>

#include <sys/timerfd.h>

namespace vadapter {
namespace {

// Splits off whole seconds because tv_nsec must stay below one billion: 1.5 s becomes {1,
// 500000000}.
timespec toTimespec(std::chrono::nanoseconds duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>((duration - seconds).count())};
}

}  // namespace

// Non-blocking, so that takeTicks() gets EAGAIN and does not hang when no tick is due.
Ticker::Ticker() : timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (!timer_.valid()) throwLastError("timerfd_create");
}

void Ticker::start(std::chrono::nanoseconds period) {
    timespec now{};
    if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) throwLastError("clock_gettime");
    const auto first = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec) + period;
    // The interval comes first and the first expiry second; only the expiry is an absolute time.
    const itimerspec schedule{toTimespec(period), toTimespec(first)};
    if (::timerfd_settime(timer_.get(), TFD_TIMER_ABSTIME, &schedule, nullptr) != 0)
        throwLastError("timerfd_settime");
}

void Ticker::stop() {
    // An all-zero expiry time disarms a timerfd.
    const itimerspec disarmed{};
    if (::timerfd_settime(timer_.get(), 0, &disarmed, nullptr) != 0)
        throwLastError("timerfd_settime");
}

std::uint64_t Ticker::takeTicks() {
    std::uint64_t ticks = 0;
    // The read yields the number of expirations and resets it, so a loop that wakes three periods
    // late gets 3 at once.
    const ssize_t n = ::read(timer_.get(), &ticks, sizeof ticks);
    if (n == sizeof ticks) return ticks;
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    throwLastError("read the timer");
}

}  // namespace vadapter
