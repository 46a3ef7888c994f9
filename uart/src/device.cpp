#include "device.h"

#include "uart.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace uart {
namespace {

std::uint16_t openError(int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return UART_ERR_NO_DEVICE;
    case EACCES:
    case EPERM:
    case EROFS:
        return UART_ERR_PERMISSION;
    case EBUSY:
        return UART_ERR_BUSY;
    case EISDIR:
        return UART_ERR_NOT_SERIAL;
    case ENOMEM:
    case EMFILE:
    case ENFILE:
        return UART_ERR_RESOURCES;
    default:
        return UART_ERR_IO;
    }
}

} // namespace

Device::~Device()
{
    release();
}

std::uint16_t Device::open(const char *path, const termios &settings)
{
    fd_ = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return openError(errno);

    std::uint16_t result = UART_OK;
    if (!::isatty(fd_)) {
        result = UART_ERR_NOT_SERIAL;
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Locked before TIOCEXCL: on failure we must not clear a flag that
        // the process holding the device has set.
        result = errno == EWOULDBLOCK ? UART_ERR_BUSY : UART_ERR_IO;
    } else if (::ioctl(fd_, TIOCEXCL) != 0) {
        result = UART_ERR_IO;
    } else {
        exclusive_ = true;
        termios original{};
        if (::tcgetattr(fd_, &original) != 0) {
            result = UART_ERR_IO;
        } else {
            saved_ = original;
            if (::tcsetattr(fd_, TCSANOW, &settings) != 0)
                result = UART_ERR_IO;
        }
    }
    if (result != UART_OK)
        release();
    return result;
}

void Device::release()
{
    if (fd_ < 0)
        return;
    // Both may fail on a device that has gone; there is nothing left to undo then.
    if (saved_)
        ::tcsetattr(fd_, TCSANOW, &*saved_);
    // The flag belongs to the terminal, not to this descriptor, and outlives
    // close() while the other side of a pseudo-terminal stays open.
    if (exclusive_)
        ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
    exclusive_ = false;
    saved_.reset();
}

} // namespace uart
