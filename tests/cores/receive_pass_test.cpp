/*
 * Checks receivePass against a UART double that holds queued lines and records the calls made to
 * it. A pass asks for the waiting count, fetches at most one line, decodes it into the state and
 * returns true when there is a message to list. The tests fix where it stops: closed link, zero
 * count, failed fetch or undecodable line.
 */
#include "receive_pass.h"

#include <gtest/gtest.h>

#include "link.h"
#include "uart_double.h"

namespace cantester {
namespace {

using uart_double::Function;

class ReceivePassTest : public testing::Test {
protected:
    void SetUp() override {
        uart_double::reset();
        // Differs from the default port, 1, so a call made with the default would show.
        COMSettings.Port = 3;
        COMOpened = true;
    }
    void TearDown() override {
        COMOpened = false;
        COMSettings = TCOMSettings{};
    }

    ReceiveState state;
};

TEST_F(ReceivePassTest, ClosedLinkCallsNothing) {
    COMOpened = false;
    uart_double::pushLine("t1230");
    EXPECT_FALSE(receivePass(state));
    EXPECT_TRUE(uart_double::calls().empty());
}

TEST_F(ReceivePassTest, FetchesOneLineWithTheWorkersArguments) {
    uart_double::pushLine("t12321122");
    uart_double::pushLine("t4560");
    ASSERT_TRUE(receivePass(state));

    const auto calls = uart_double::calls();
    ASSERT_EQ(calls.size(), 2u) << "one count, one line";
    EXPECT_EQ(calls[0].function, Function::DataSizeInCom);
    EXPECT_EQ(calls[0].port, 3);
    EXPECT_EQ(calls[1].function, Function::Receive_Cmd);
    EXPECT_EQ(calls[1].port, 3);
    EXPECT_EQ(calls[1].args, (std::vector<uint32_t>{10, 0})) << "waitMs, flags";
    EXPECT_EQ(uart_double::linesWaiting(), 1u);

    EXPECT_EQ(state.msg.ID, 0x123u);
    EXPECT_EQ(state.msg.DLC, 2);
    EXPECT_EQ(state.msg.Data[0], 0x11);
    EXPECT_EQ(state.msg.Data[1], 0x22);
    // t12321122 has 9 characters: the letter, 3 identifier digits, the DLC digit and 4 data
    // digits.
    EXPECT_EQ(state.status, 9) << "the library's length lands in the status word";
}

TEST_F(ReceivePassTest, PortIsReadAtEachCall) {
    uart_double::pushLine("t1230");
    uart_double::setHook([](const uart_double::Call &call) {
        // Changes the port between the count and the fetch; a pass that kept the port it began
        // with would fetch from 3.
        if (call.function == Function::DataSizeInCom) COMSettings.Port = 9;
    });
    receivePass(state);
    const auto receives = uart_double::callsOf(Function::Receive_Cmd);
    ASSERT_EQ(receives.size(), 1u);
    EXPECT_EQ(receives[0].port, 9);
}

TEST_F(ReceivePassTest, ZeroCountFetchesNothing) {
    uart_double::pushLine("t1230");
    uart_double::setDataSize(0);
    EXPECT_FALSE(receivePass(state));
    EXPECT_TRUE(uart_double::callsOf(Function::Receive_Cmd).empty());
}

TEST_F(ReceivePassTest, CountWithTopBitSetIsWaitingData) {
    uart_double::pushLine("t1230");
    // Read as a signed 32-bit number this is negative, and a check for more than zero would then
    // skip the waiting line.
    uart_double::setDataSize(0x80000000u);
    EXPECT_TRUE(receivePass(state));
    EXPECT_EQ(uart_double::callsOf(Function::Receive_Cmd).size(), 1u);
}

TEST_F(ReceivePassTest, FailedReceiveDecodesNothingOfTheEarlierLine) {
    uart_double::pushLine("t1230");
    ASSERT_TRUE(receivePass(state));
    // Cleared so that a trace of the earlier line, such as identifier 0x123, shows up in the final
    // comparison.
    state.msg = {};
    uart_double::setDataSize(1);
    uart_double::setReceiveResult(UART_ERR_NO_LINE);
    EXPECT_FALSE(receivePass(state));
    EXPECT_EQ(state.msg, TCANMessage{});
}

struct LineCase {
    const char *name;
    const char *line;
};

TEST_F(ReceivePassTest, LinesThatListNoRow) {
    const LineCase cases[] = {
        {"not a message", "r1230"},
        {"adapter's error reply", "\a"},
        {"bad identifier", "t1G30"},
        {"bad data byte", "t1231GG"},
        {"short of its data", "t1232AA"},
        {"short of its DLC", "e1234567"},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        uart_double::pushLine(c.line);
        state.msg = {};
        EXPECT_FALSE(receivePass(state));
        // A line is taken over as a unit: in t1231GG the identifier and DLC are good, but the bad
        // byte keeps them out of msg too.
        EXPECT_EQ(state.msg, TCANMessage{});
    }
}

}  // namespace
}  // namespace cantester
