/*
 * Drives the serial library against a running vadapter. start() launches the child, points
 * UART_COM1 at its terminal and opens the port; the variable has to be set first because Open_Com
 * reads it. send() and receive() then pass lines through that port, and receiveUntil() repeats
 * receive() up to a marker line.
 */
#include "host_port.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

namespace vadapter_test {
namespace {

using Clock = std::chrono::steady_clock;

// Receive_Cmd waits in slices, so a test's deadline holds whatever waitMs allows.
constexpr std::chrono::milliseconds kWaitSlice{250};

}  // namespace

Reception receive(std::uint8_t port) {
    const auto deadline = Clock::now() + kDeadline;
    std::array<char, UART_LINE_MAX + 1> buffer{};
    for (;;) {
        // Rounded up, so that a remainder below one millisecond still counts as 1 and not as a
        // deadline already passed.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return {};
        // At most 250, so the value fits the 16 bits of waitMs.
        const auto wait = static_cast<std::uint16_t>(std::min(left, kWaitSlice).count());
        std::uint16_t length = 0;
        const std::uint16_t result = Receive_Cmd(port, buffer.data(), wait, 0, &length);
        if (result == UART_OK) return {result, std::string(buffer.data(), length)};
        // Only UART_ERR_NO_LINE leads to another slice; other errors, such as a lost device, end
        // the wait at once.
        if (result != UART_ERR_NO_LINE) return {result, {}};
    }
}

std::vector<std::string> receiveUntil(const std::string &last) {
    std::vector<std::string> lines;
    for (;;) {
        const Reception got = receive();
        if (got.result != UART_OK) {
            ADD_FAILURE() << "no " << last << " (result " << got.result << ") after "
                          << ::testing::PrintToString(lines);
            return lines;
        }
        if (got.line == last) return lines;
        lines.push_back(got.line);
    }
}

void HostTest::start(const std::vector<std::string> &args) {
    adapter_.emplace(args);
    ::setenv("UART_COM1", adapter_->path().c_str(), 1);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
}

void HostTest::TearDown() {
    // Also runs after a failed start(), when the port may not be open, so the result is not
    // checked. adapter_ is destroyed later, with the fixture.
    Close_Com(kPort);
}

void HostTest::send(const std::vector<std::string> &texts) {
    for (const std::string &text : texts)
        ASSERT_EQ(Send_Cmd(kPort, text.c_str(), 0), UART_OK) << text;
}

}  // namespace vadapter_test
