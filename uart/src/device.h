// One open serial device, held for this process alone. Gives back on release
// what it changed: the earlier settings and the exclusive flag.
#ifndef UART_DEVICE_H
#define UART_DEVICE_H

#include <cstdint>
#include <optional>

#include <termios.h>

namespace uart {

class Device {
public:
    Device() = default;
    ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    // UART_OK with the device open in `settings`, or a UART_ERR_* code with
    // the device left as it was found.
    std::uint16_t open(const char *path, const termios &settings);

    int fd() const { return fd_; }

private:
    void release();

    int fd_ = -1;
    bool exclusive_ = false;
    std::optional<termios> saved_;
};

} // namespace uart

#endif
