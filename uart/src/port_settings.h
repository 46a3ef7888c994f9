// The termios a port gets for Open_Com's settings. Pure, so that the parts a
// pseudo-terminal ignores (data bits, parity) can be tested here.
#ifndef UART_PORT_SETTINGS_H
#define UART_PORT_SETTINGS_H

#include <cstdint>
#include <optional>

#include <termios.h>

namespace uart {

struct PortSettings {
    std::uint32_t baud;
    std::uint8_t dataBits;
    std::uint8_t parity;   // 0 none, 1 odd, 2 even
    std::uint8_t stopBits; // 0 one, 1 one and a half, 2 two
};

// Raw mode (no echo, no line discipline, no flow control), CLOCAL|CREAD,
// reads that never wait (VMIN = VTIME = 0). Empty for unsupported settings.
std::optional<termios> buildTermios(const PortSettings &settings);

} // namespace uart

#endif
