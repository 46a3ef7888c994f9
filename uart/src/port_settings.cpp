/*
 * Turns plain port settings into a termios by looking up each setting separately and combining the
 * flags only if all four are supported. The lookups return an empty optional for a refused value,
 * which keeps it apart from a valid flag value of 0.
 */
#include "port_settings.h"

#include <array>
#include <utility>

namespace uart {
namespace {

constexpr std::array<std::pair<std::uint32_t, speed_t>, 8> kSpeeds{{
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {921600, B921600},
}};

std::optional<speed_t> speedFor(std::uint32_t baud)
{
    for (const auto &[rate, speed] : kSpeeds) {
        if (rate == baud)
            return speed;
    }
    return std::nullopt;
}

std::optional<tcflag_t> sizeFor(std::uint8_t dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return std::nullopt;
    }
}

std::optional<tcflag_t> parityFor(std::uint8_t parity)
{
    switch (parity) {
    case 0: return 0;
    case 1: return PARENB | PARODD;
    case 2: return PARENB;
    default: return std::nullopt;
    }
}

// Setting 1 depends on the data bits: with 5 it gives CSTOPB, with 8 it is refused.
std::optional<tcflag_t> stopFor(std::uint8_t stopBits, std::uint8_t dataBits)
{
    switch (stopBits) {
    case 0: return 0;
    // UARTs send 1.5 stop bits for the two-stop-bit setting at 5 data bits.
    case 1: return dataBits == 5 ? std::optional<tcflag_t>(CSTOPB) : std::nullopt;
    case 2: return CSTOPB;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<termios> buildTermios(const PortSettings &settings)
{
    const auto speed = speedFor(settings.baud);
    const auto size = sizeFor(settings.dataBits);
    const auto parity = parityFor(settings.parity);
    const auto stop = stopFor(settings.stopBits, settings.dataBits);
    if (!speed || !size || !parity || !stop)
        return std::nullopt;

    // Zeroed first, because cfmakeraw only changes certain bits and leaves the rest as it finds
    // them.
    termios tio{};
    cfmakeraw(&tio);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // cfmakeraw sets CS8, whose bits would swallow a smaller size OR-ed in, so the size field is
    // cleared before *size goes in.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD | *size | *parity | *stop;
    // With parity on, a byte that fails the check reads as NUL, which the
    // line splitter drops.
    if (*parity != 0)
        tio.c_iflag |= INPCK;
    // Both zero make read() return at once, which Port::drain() relies on to see that the terminal
    // is empty.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, *speed);
    cfsetospeed(&tio, *speed);
    return tio;
}

} // namespace uart
