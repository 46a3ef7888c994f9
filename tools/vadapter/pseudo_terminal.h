// The pseudo-terminal vadapter plays the adapter on.
#pragma once

#include <cstddef>
#include <string>

#include "file_descriptor.h"

namespace vadapter {

class PseudoTerminal {
public:
    // A new terminal in raw mode without echo. Throws std::system_error.
    static PseudoTerminal open();

    // The adapter's end: non-blocking, what the host writes is read here.
    int master() const noexcept { return master_.get(); }
    // The device the host opens, e.g. /dev/pts/3.
    const std::string &slavePath() const noexcept { return slavePath_; }
    // Bytes written to the host that it has not read yet.
    std::size_t unreadByHost() const;
    // Closes the terminal: the host sees the device go away, as if unplugged.
    void hangUp() noexcept;

private:
    PseudoTerminal(FileDescriptor master, FileDescriptor slave, std::string slavePath);

    FileDescriptor master_;
    // Held open for the terminal's whole life: with no slave open, the master
    // hangs up, and a host that closes and reopens the port would end us.
    // Holding it does not stop the host's own exclusive open.
    FileDescriptor slave_;
    std::string slavePath_;
};

}  // namespace vadapter
