// Every setting Open_Com accepts, and a sample of those it refuses.
#ifndef UART_TESTS_SETTINGS_TABLE_H
#define UART_TESTS_SETTINGS_TABLE_H

#include "port_settings.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include <termios.h>

namespace uart_test {

// The one list of accepted rates: both allValidSettings and speedOf read it, so a new rate goes
// here only.
inline constexpr std::array<std::pair<std::uint32_t, speed_t>, 8> kBauds{{
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {921600, B921600},
}};

inline std::vector<uart::PortSettings> allValidSettings()
{
    std::vector<uart::PortSettings> all;
    for (const auto &[baud, speed] : kBauds) {
        for (std::uint8_t dataBits = 5; dataBits <= 8; ++dataBits) {
            for (std::uint8_t parity = 0; parity <= 2; ++parity) {
                for (std::uint8_t stopBits = 0; stopBits <= 2; ++stopBits) {
                    // Stop bit code 1 is valid only with 5 data bits. So 5 data bits allow codes
                    // 0, 1 and 2, and 6 to 8 allow 0 and 2: 9 combinations per parity, 27 per
                    // rate, 216 in all.
                    if (stopBits != 1 || dataBits == 5)
                        all.push_back({baud, dataBits, parity, stopBits});
                }
            }
        }
    }
    return all;
}

// Rows probe the edges, such as 4 and 9 data bits around the valid 5 to 8, and code 1 with 6, 7
// and 8 data bits.
inline constexpr std::array<uart::PortSettings, 11> kUnsupportedSettings{{
    {1200, 8, 0, 0},
    {0, 8, 0, 0},
    {115201, 8, 0, 0},
    {115200, 4, 0, 0},
    {115200, 9, 0, 0},
    {115200, 8, 3, 0},
    {115200, 6, 0, 1},
    {115200, 7, 0, 1},
    {115200, 8, 0, 1},
    {115200, 8, 0, 3},
    {115200, 5, 2, 3},
}};

inline speed_t speedOf(std::uint32_t baud)
{
    for (const auto &[rate, speed] : kBauds) {
        if (rate == baud)
            return speed;
    }
    // Reached only for a rate missing from kBauds.
    return B0;
}

} // namespace uart_test

namespace uart {
// Must live in the namespace of PortSettings, where argument-dependent lookup lets gtest find it.
// The int casts keep the byte-sized fields from printing as characters.
inline std::ostream &operator<<(std::ostream &out, const PortSettings &s)
{
    return out << s.baud << " baud, " << int(s.dataBits) << " data bits, parity "
               << int(s.parity) << ", stop bits " << int(s.stopBits);
}
} // namespace uart

#endif
