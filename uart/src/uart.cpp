// The exported C interface: port numbers to open ports, and no exception
// ever crosses it.
#include "uart.h"

#include "port.h"
#include "port_settings.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>

namespace {

constexpr std::uint8_t kFirstPort = 1;
constexpr std::uint8_t kLastPort = 9;

// Held across Open_Com and Close_Com, so a call that finds the port open
// has entered it before Close_Com starts to take it down.
struct Slot {
    std::mutex mutex;
    std::unique_ptr<uart::Port> port;
};

// Index 0 is port 1, so kLastPort slots cover ports 1 to 9.
std::array<Slot, kLastPort> slots;

Slot *slotFor(std::uint8_t number)
{
    if (number < kFirstPort || number > kLastPort)
        return nullptr;
    return &slots[number - kFirstPort];
}

// UART_COM<n> in the environment wins and is read anew at each open; otherwise the tty number is
// one below the port's, so port 1 is /dev/ttyS0 and port 9 is /dev/ttyS8.
std::string devicePath(std::uint8_t number)
{
    // One digit is enough for ports 1..9.
    std::string variable = "UART_COM?";
    variable.back() = static_cast<char>('0' + number);
    if (const char *path = std::getenv(variable.c_str()))
        return path;
    std::string fallback = "/dev/ttyS?";
    fallback.back() = static_cast<char>('0' + number - 1);
    return fallback;
}

// The open port for the length of one call, or none.
class PortCall {
public:
    explicit PortCall(Slot &slot)
    {
        // Held only to look up and enter the port, not for the whole call. Close_Com keeps this
        // mutex while it waits for calls to leave, and leave() does not take it, so the two cannot
        // block each other.
        std::lock_guard lock(slot.mutex);
        port_ = slot.port.get();
        if (port_ != nullptr)
            port_->enter();
    }
    // Runs on every way out, also when send() throws; a missed leave() would keep Close_Com
    // waiting for ever.
    ~PortCall()
    {
        if (port_ != nullptr)
            port_->leave();
    }
    PortCall(const PortCall &) = delete;
    PortCall &operator=(const PortCall &) = delete;

    uart::Port *operator->() const { return port_; }
    explicit operator bool() const { return port_ != nullptr; }

private:
    uart::Port *port_ = nullptr;
};

} // namespace

extern "C" {

uint16_t Open_Com(uint8_t port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                  uint8_t stopBits)
{
    Slot *slot = slotFor(port);
    if (slot == nullptr)
        return UART_ERR_BAD_PORT;
    const auto settings = uart::buildTermios({baud, dataBits, parity, stopBits});
    if (!settings)
        return UART_ERR_BAD_SETTINGS;
    // Starting the reader thread or creating its stop event can throw std::system_error, which
    // must become a code before it reaches a C caller.
    try {
        std::lock_guard lock(slot->mutex);
        if (slot->port)
            return UART_ERR_ALREADY_OPEN;
        // Port::open sets slot->port only on success, so a failed open leaves the slot empty and
        // can be tried again.
        return uart::Port::open(port, devicePath(port).c_str(), *settings, slot->port);
    } catch (const std::bad_alloc &) {
        return UART_ERR_RESOURCES;
    } catch (const std::system_error &) {
        return UART_ERR_RESOURCES;
    }
}

uint16_t Close_Com(uint8_t port)
{
    Slot *slot = slotFor(port);
    if (slot == nullptr)
        return UART_ERR_BAD_PORT;
    std::lock_guard lock(slot->mutex);
    if (!slot->port)
        return UART_ERR_NOT_OPEN;
    // Runs ~Port under the slot mutex: an Open_Com for the same port waits until the old reader
    // and calls are done.
    slot->port.reset();
    return UART_OK;
}

uint16_t Send_Cmd(uint8_t port, const char *text, uint32_t flags)
{
    Slot *slot = slotFor(port);
    if (slot == nullptr)
        return UART_ERR_BAD_PORT;
    // Arguments are checked before the port is looked up, so a null text gives
    // UART_ERR_BAD_ARGUMENT even on a closed port.
    if (text == nullptr || flags != 0)
        return UART_ERR_BAD_ARGUMENT;
    // send() copies the text into a string, which may throw std::bad_alloc.
    try {
        const PortCall open(*slot);
        if (!open)
            return UART_ERR_NOT_OPEN;
        return open->send(text);
    } catch (const std::bad_alloc &) {
        return UART_ERR_RESOURCES;
    }
}

uint16_t Receive_Cmd(uint8_t port, char *buffer, uint16_t waitMs, uint16_t flags,
                     uint16_t *status)
{
    Slot *slot = slotFor(port);
    if (slot == nullptr)
        return UART_ERR_BAD_PORT;
    if (buffer == nullptr || flags != 0)
        return UART_ERR_BAD_ARGUMENT;
    const PortCall open(*slot);
    if (!open)
        return UART_ERR_NOT_OPEN;
    return open->receive(buffer, waitMs, status);
}

uint32_t DataSizeInCom(uint8_t port)
{
    Slot *slot = slotFor(port);
    if (slot == nullptr)
        return 0;
    // 0 also stands for a bad or closed port, so a caller cannot tell those from an empty queue.
    const PortCall open(*slot);
    return open ? open->waitingBytes() : 0;
}

uint32_t Uart_DroppedLines(uint8_t port)
{
    Slot *slot = slotFor(port);
    if (slot == nullptr)
        return 0;
    const PortCall open(*slot);
    return open ? open->droppedLines() : 0;
}

} // extern "C"
