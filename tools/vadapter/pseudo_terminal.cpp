/*
 * Creates a pseudo-terminal pair and keeps both ends open until hangUp() or the end of the object.
 * open() depends on its order: the slave can be opened only once grantpt and unlockpt have
 * succeeded, and it is made raw before the caller learns its path.
 */
#include "pseudo_terminal.h"

#include <array>
#include <cstdlib>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace vadapter {

PseudoTerminal::PseudoTerminal(FileDescriptor master, FileDescriptor slave, std::string slavePath)
    : master_(std::move(master)), slave_(std::move(slave)), slavePath_(std::move(slavePath)) {}

PseudoTerminal PseudoTerminal::open() {
    FileDescriptor master(::posix_openpt(O_RDWR | O_NOCTTY));
    if (!master.valid()) throwLastError("posix_openpt");
    if (::fcntl(master.get(), F_SETFD, FD_CLOEXEC) != 0) throwLastError("fcntl");
    if (::fcntl(master.get(), F_SETFL, O_NONBLOCK) != 0) throwLastError("fcntl");
    if (::grantpt(master.get()) != 0) throwLastError("grantpt");
    if (::unlockpt(master.get()) != 0) throwLastError("unlockpt");
    std::array<char, 128> name{};
    // ptsname_r returns its error code, so the exception is built from that and not from errno.
    if (const int error = ::ptsname_r(master.get(), name.data(), name.size()); error != 0)
        throw std::system_error(error, std::generic_category(), "ptsname");

    FileDescriptor slave(::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slave.valid()) throwLastError(name.data());
    // Raw until the host sets its own: with echo on, every line written to
    // the host would come straight back to us as if the host had sent it.
    termios raw{};
    if (::tcgetattr(slave.get(), &raw) != 0) throwLastError("tcgetattr");
    ::cfmakeraw(&raw);
    // CLOCAL ignores the modem control lines, and CREAD lets input be received.
    raw.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(slave.get(), TCSANOW, &raw) != 0) throwLastError("tcsetattr");
    return PseudoTerminal(std::move(master), std::move(slave), name.data());
}

std::size_t PseudoTerminal::unreadByHost() const {
    int waiting = 0;
    // Asked of the slave because what is written to the master waits in the slave's input queue,
    // the same one the host reads.
    if (::ioctl(slave_.get(), FIONREAD, &waiting) != 0) throwLastError("FIONREAD");
    return static_cast<std::size_t>(waiting);
}

void PseudoTerminal::hangUp() noexcept {
    master_.reset();
    slave_.reset();
}

}  // namespace vadapter
