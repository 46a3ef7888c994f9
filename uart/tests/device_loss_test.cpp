// The adapter unplugged while the port is open, and plugged in again.
#include "pty.h"
#include "uart.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

using uart_test::eventually;
using uart_test::kPatience;
using uart_test::Pty;
using uart_test::readerRunning;

constexpr std::uint8_t kPort = 3;

TEST(DeviceLoss, KeepsReceivedLinesThenReportsTheLossAndReopens)
{
    auto pty = std::make_unique<Pty>(kPort);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    ASSERT_TRUE(readerRunning(kPort));
    pty->write("one\rtwo\rhalf");
    // "one" and "two" make 6; "half" has no end and is not counted. Waiting here makes sure both
    // lines are queued before the hang-up.
    ASSERT_TRUE(eventually([] { return DataSizeInCom(kPort) == 6; }));

    pty->hangUp();
    // The reader stops instead of polling a hung-up terminal for ever.
    EXPECT_TRUE(eventually([] { return !readerRunning(kPort); }));

    char buffer[UART_LINE_MAX + 1];
    uint16_t length = 0;
    // A wait of 0 is enough, since the lines are already queued.
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 0, 0, &length), UART_OK);
    EXPECT_STREQ(buffer, "one");
    EXPECT_EQ(DataSizeInCom(kPort), 3u);
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 0, 0, &length), UART_OK);
    EXPECT_STREQ(buffer, "two");
    EXPECT_EQ(DataSizeInCom(kPort), 0u);
    // The reader has stopped and set lost_, so this returns without using up its 10 seconds. The
    // unfinished "half" never comes out as a line.
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 10000, 0, &length), UART_ERR_DEVICE_LOST);
    EXPECT_EQ(Send_Cmd(kPort, "V", 0), UART_ERR_DEVICE_LOST);
    EXPECT_EQ(Close_Com(kPort), UART_OK);
    // The first close emptied the slot, even though the device was gone.
    EXPECT_EQ(Close_Com(kPort), UART_ERR_NOT_OPEN);

    // The adapter is back, at a new terminal.
    pty.reset();
    // Open_Com looks the device path up again, so the same port number can lead to another
    // terminal.
    pty = std::make_unique<Pty>(kPort);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    EXPECT_EQ(Send_Cmd(kPort, "V", 0), UART_OK);
    EXPECT_EQ(pty->read(2), "V\r");
    pty->write("V1013\r");
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 5000, 0, &length), UART_OK);
    EXPECT_STREQ(buffer, "V1013");
    EXPECT_EQ(Close_Com(kPort), UART_OK);
}

TEST(DeviceLoss, WakesAReceiveThatIsWaiting)
{
    Pty pty(kPort);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    auto waiting = std::async(std::launch::async, [] {
        char buffer[UART_LINE_MAX + 1];
        return Receive_Cmd(kPort, buffer, 60000, 0, nullptr);
    });
    // May come before or after the receive starts to wait; both orders give the same result,
    // because lost_ is tested before sleeping as well as on waking.
    pty.hangUp();
    ASSERT_EQ(waiting.wait_for(kPatience), std::future_status::ready);
    // Running out the 60 seconds would give UART_ERR_NO_LINE, so this code shows that the hang-up
    // ended the wait.
    EXPECT_EQ(waiting.get(), UART_ERR_DEVICE_LOST);
    EXPECT_EQ(Close_Com(kPort), UART_OK);
}

} // namespace
