// SIGINT, SIGTERM and SIGHUP as an event on a descriptor.
#pragma once

#include "file_descriptor.h"

namespace vadapter {

// Blocks the signals for the process (which is single-threaded) and delivers
// them on a descriptor, so the event loop ends cleanly and prints its summary.
// Create before anything else can be signalled.
class StopSignals {
public:
    StopSignals();  // throws std::system_error

    int fd() const noexcept { return signals_.get(); }

private:
    FileDescriptor signals_;
};

}  // namespace vadapter
