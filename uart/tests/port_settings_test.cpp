/*
 * Checks the termios that buildTermios makes from a PortSettings, with no device involved. Both
 * tests walk the shared tables: accepted settings must yield the right size, parity, stop bits and
 * speeds in raw mode, and refused ones must yield no value.
 */
#include "port_settings.h"
#include "settings_table.h"

#include <gtest/gtest.h>

namespace {

// Codes other than 5, 6 and 7 fall to CS8, which is right only because the table stops at 8.
tcflag_t expectedSize(std::uint8_t dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// Data bits and parity can only be checked here: a pty forces 8 bits, no parity.
TEST(BuildTermios, SetsEveryValidSettingInRawMode)
{
    for (const uart::PortSettings &s : uart_test::allValidSettings()) {
        SCOPED_TRACE(testing::PrintToString(s));
        const auto tio = uart::buildTermios(s);
        ASSERT_TRUE(tio.has_value());
        EXPECT_EQ(tio->c_cflag & CSIZE, expectedSize(s.dataBits));
        EXPECT_EQ((tio->c_cflag & PARENB) != 0, s.parity != 0);
        // Parity 1 is odd; 2 is even, with PARENB set and PARODD clear.
        EXPECT_EQ((tio->c_cflag & PARODD) != 0, s.parity == 1);
        EXPECT_EQ((tio->c_iflag & INPCK) != 0, s.parity != 0);
        EXPECT_EQ((tio->c_cflag & CSTOPB) != 0, s.stopBits != 0);
        EXPECT_EQ(cfgetispeed(&*tio), uart_test::speedOf(s.baud));
        EXPECT_EQ(cfgetospeed(&*tio), uart_test::speedOf(s.baud));

        EXPECT_EQ(tio->c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        EXPECT_EQ(tio->c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(tio->c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
        EXPECT_EQ(tio->c_oflag & OPOST, 0u);
        EXPECT_EQ(tio->c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
        // With VMIN and VTIME both 0, a read returns at once, even with no data.
        EXPECT_EQ(tio->c_cc[VMIN], 0);
        EXPECT_EQ(tio->c_cc[VTIME], 0);
    }
}

TEST(BuildTermios, RefusesUnsupportedSettings)
{
    for (const uart::PortSettings &s : uart_test::kUnsupportedSettings) {
        SCOPED_TRACE(testing::PrintToString(s));
        EXPECT_FALSE(uart::buildTermios(s).has_value());
    }
}

} // namespace
