// The schedule of generated lines, as a descriptor the event loop waits on.
#pragma once

#include <chrono>
#include <cstdint>

#include "file_descriptor.h"

namespace vadapter {

// Ticks at fixed points of the monotonic clock (start + k * period), armed
// as absolute times, so a late wake-up delays one tick and never shifts the
// ones after it.
class Ticker {
public:
    Ticker();  // throws std::system_error

    int fd() const noexcept { return timer_.get(); }
    void start(std::chrono::nanoseconds period);  // first tick one period from now
    void stop();
    // Ticks since the last call; 0 if none.
    std::uint64_t takeTicks();

private:
    FileDescriptor timer_;
};

}  // namespace vadapter
