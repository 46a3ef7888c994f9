// Lines on the wire: what Send_Cmd writes, how received bytes become lines,
// and the bounded queue.
#include "pty.h"
#include "uart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using uart_test::eventually;
using uart_test::Pty;
using Lines = std::vector<std::string>;

constexpr std::uint8_t kPort = 2;
constexpr uint16_t kWaitMs = 5000;
// Sent after the bytes under test as a marker, so no case may expect a line "END" of its own.
const std::string kEnd = "END";

// pty_ is a member, so it exists before SetUp opens the port and outlives the close in TearDown.
class Framing : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK); }
    void TearDown() override { EXPECT_EQ(Close_Com(kPort), UART_OK); }

    // The next line, checking that status and the NUL agree with it.
    static std::optional<std::string> receive()
    {
        char buffer[UART_LINE_MAX + 1];
        // Filled with '#' so that strlen() matches length only if the call wrote the NUL right
        // behind the line.
        std::memset(buffer, '#', sizeof buffer);
        // Larger than a line can be, so a length that was never written fails the check below.
        uint16_t length = 0xffff;
        const uint16_t result = Receive_Cmd(kPort, buffer, kWaitMs, 0, &length);
        EXPECT_EQ(result, UART_OK);
        if (result != UART_OK)
            return std::nullopt;
        EXPECT_LE(length, UART_LINE_MAX);
        EXPECT_EQ(std::strlen(buffer), length);
        return std::string(buffer, length);
    }

    // Lines up to the END line the test sent after the bytes under test.
    static Lines receiveUntilEnd()
    {
        Lines lines;
        // A failed receive gives no value and ends the loop too, so a lost END line cannot hang
        // the test.
        for (auto line = receive(); line && *line != kEnd; line = receive())
            lines.push_back(*line);
        return lines;
    }

    Pty pty_{kPort};
};

TEST_F(Framing, SendWritesTheTextAndOneCR)
{
    struct Case {
        std::string text;
        std::string wire;
    };
    // The 300 character case goes out whole: the line limit cuts received lines, not sent ones.
    const Case cases[] = {
        {"t12380011223344556677", "t12380011223344556677\r"},
        {"", "\r"},
        {"V", "V\r"},
        {std::string(300, 'a'), std::string(300, 'a') + "\r"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Send_Cmd(kPort, c.text.c_str(), 0), UART_OK);
        EXPECT_EQ(pty_.read(c.wire.size()), c.wire);
    }
}

TEST_F(Framing, SendGivesUpWhenTheDeviceTakesNothingForASecond)
{
    // Nobody reads the master, so the pty's buffers fill and stay full.
    const std::string flood(1 << 20, 'a');
    // The first writes take what fits, then write() gives EAGAIN and waitWritable() polls until
    // the one-second deadline has passed.
    EXPECT_EQ(Send_Cmd(kPort, flood.c_str(), 0), UART_ERR_IO);
}

TEST_F(Framing, SplitsReceivedBytesIntoLines)
{
    const std::string k100(100, 'x');
    struct Case {
        const char *name;
        std::string wire;
        Lines lines;
    };
    // The NUL case passes its length of 4, because a plain literal would stop at the NUL. In the
    // 300 character case 100 are kept and 200 dropped, and the next line starts clean.
    const Case cases[] = {
        {"CR", "t1230\r", {"t1230"}},
        {"LF", "t1230\n", {"t1230"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"empty lines skipped", "\r\r\n\n\rz\r\r", {"z"}},
        {"BEL alone", "\a", {"\a"}},
        {"BEL inside a line", "t12\a30\r", {"t12", "\a", "30"}},
        {"NUL dropped", std::string("a\0b\r", 4), {"ab"}},
        {"100 characters", k100 + "\r", {k100}},
        {"300 characters then a good line", std::string(300, 'y') + "\rt1230\r",
         {std::string(100, 'y'), "t1230"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each wire ends its last line itself, so END starts a line of its own.
        pty_.write(c.wire + kEnd + "\r");
        EXPECT_EQ(receiveUntilEnd(), c.lines);
    }
}

TEST_F(Framing, JoinsLinesSplitAcrossManySmallWrites)
{
    const std::string wire = "t1238001122334455667788\r" + std::string(250, 'q') + "\rz\r";
    for (const char byte : wire)
        pty_.write(std::string(1, byte));
    pty_.write(kEnd + "\r");
    // Of the 250 'q' the first 100 are kept and 150 dropped, though each byte was written
    // separately.
    EXPECT_EQ(receiveUntilEnd(), (Lines{"t1238001122334455667788", std::string(100, 'q'), "z"}));
}

TEST_F(Framing, DataSizeInComCountsCompleteLinesOnly)
{
    pty_.write("abc\rde");
    // "abc" counts 3; "de" is still in the splitter and counts nothing.
    ASSERT_TRUE(eventually([] { return DataSizeInCom(kPort) == 3; }));
    pty_.write("f\r\a");
    // The second write completes "def" and adds a BEL line: 3 + 3 + 1 = 7. Line ends are not
    // counted.
    ASSERT_TRUE(eventually([] { return DataSizeInCom(kPort) == 7; }));
    EXPECT_EQ(receive(), "abc");
    EXPECT_EQ(DataSizeInCom(kPort), 4u);
    EXPECT_EQ(receive(), "def");
    EXPECT_EQ(DataSizeInCom(kPort), 1u);
    EXPECT_EQ(receive(), "\a");
    EXPECT_EQ(DataSizeInCom(kPort), 0u);
}

TEST_F(Framing, ReceiveGivesNoLineAfterWaitingAndLeavesTheBufferAlone)
{
    // Without a line end this stays in the splitter, so both a timed wait and a wait of 0 find the
    // queue empty.
    pty_.write("half a line");
    char buffer[UART_LINE_MAX + 1] = "untouched";
    uint16_t status = 7;
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 20, 0, &status), UART_ERR_NO_LINE);
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 0, 0, &status), UART_ERR_NO_LINE);
    EXPECT_STREQ(buffer, "untouched");
    // Receive writes the length only along with a line, so the 7 set above must survive.
    EXPECT_EQ(status, 7);
}

TEST_F(Framing, ReceiveWaitsForALineThatIsOnItsWay)
{
    pty_.write("t12");
    // Whether this write lands before or during the wait, receive() must return the joined line.
    std::thread adapter([this] { pty_.write("30\r"); });
    EXPECT_EQ(receive(), "t1230");
    adapter.join();
}

// More lines than the queue holds, with nobody fetching: the newest are
// dropped whole and counted, the rest arrive intact and in order.
TEST_F(Framing, DropsWholeLinesWhenTheQueueIsFull)
{
    constexpr unsigned kDropped = 904;
    constexpr unsigned kSent = UART_QUEUE_LINES + kDropped;
    // "L" and five digits; the CR is not stored. Equal sizes let the test turn waiting bytes back
    // into a number of lines.
    constexpr unsigned kLineSize = 6;
    std::string wire;
    for (unsigned i = 0; i < kSent; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "L%05u\r", i);
        wire += line;
    }
    pty_.write(wire);
    // Queued plus dropped lines reach kSent only when the reader has handled the whole flood, so
    // the exact counts below are stable.
    ASSERT_TRUE(eventually([] {
        return DataSizeInCom(kPort) / kLineSize + Uart_DroppedLines(kPort) == kSent;
    }));
    EXPECT_EQ(Uart_DroppedLines(kPort), kDropped);
    EXPECT_EQ(DataSizeInCom(kPort), UART_QUEUE_LINES * kLineSize);

    // Numbers 0 to UART_QUEUE_LINES - 1 must come out in order, which shows that the newest lines
    // were dropped and not the oldest.
    for (unsigned i = 0; i < UART_QUEUE_LINES; ++i) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "L%05u", i);
        ASSERT_EQ(receive(), expected);
    }
    char buffer[UART_LINE_MAX + 1];
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 0, 0, nullptr), UART_ERR_NO_LINE);

    // Once emptied, the queue takes lines again, and the drop count stays where it was.
    pty_.write("after\r");
    EXPECT_EQ(receive(), "after");
    EXPECT_EQ(Uart_DroppedLines(kPort), kDropped);
}

} // namespace
