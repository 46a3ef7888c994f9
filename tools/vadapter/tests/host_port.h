// The host's side: the real libuart on the terminal vadapter prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "uart.h"
#include "vadapter_process.h"

namespace vadapter_test {

inline constexpr std::uint8_t kPort = 1;

struct Reception {
    std::uint16_t result = UART_ERR_NO_LINE;
    std::string line;
};

// The next line on the port, waiting for it up to the deadline.
Reception receive(std::uint8_t port = kPort);

// Lines received until `last` (not included), which a test sends after the
// lines whose replies it wants: vadapter answers in order, so every reply
// to them is in. Fails the test if `last` does not come.
std::vector<std::string> receiveUntil(const std::string &last);

// Starts vadapter, maps COM1 to its terminal and opens it.
class HostTest : public ::testing::Test {
protected:
    void start(const std::vector<std::string> &args);
    void TearDown() override;

    // Sends each text; fails the test on the first that Send_Cmd refuses.
    static void send(const std::vector<std::string> &texts);

    std::optional<VadapterProcess> adapter_;
};

}  // namespace vadapter_test
