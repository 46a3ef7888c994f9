// Send_Cmd on one thread while another receives, and Close_Com while another
// thread is inside a call. Run under ThreadSanitizer as well.
#include "pty.h"
#include "uart.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using uart_test::kPatience;
using uart_test::Pty;

constexpr std::uint8_t kPort = 4;
constexpr int kLines = 2000;

TEST(Threads, SendOnOneThreadWhileAnotherReceives)
{
    Pty pty(kPort);
    ASSERT_EQ(Open_Com(kPort, 921600, 8, 0, 0), UART_OK);

    std::string expectedCommands;
    std::string adapterLines;
    for (int i = 0; i < kLines; ++i) {
        expectedCommands += "c" + std::to_string(i) + "\r";
        adapterLines += "r" + std::to_string(i) + "\r";
    }

    // The adapter talks and listens at once, as the host does.
    auto heard = std::async(std::launch::async, [&] { return pty.read(expectedCommands.size()); });
    std::thread talker([&] { pty.write(adapterLines); });

    auto received = std::async(std::launch::async, [] {
        std::vector<std::string> lines;
        char buffer[UART_LINE_MAX + 1];
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (lines.size() < kLines && std::chrono::steady_clock::now() < deadline) {
            const uint16_t wait = DataSizeInCom(kPort) != 0 ? 0 : 10;
            if (Receive_Cmd(kPort, buffer, wait, 0, nullptr) == UART_OK)
                lines.emplace_back(buffer);
        }
        return lines;
    });

    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(Send_Cmd(kPort, ("c" + std::to_string(i)).c_str(), 0), UART_OK);

    talker.join();
    EXPECT_EQ(heard.get(), expectedCommands);
    const std::vector<std::string> lines = received.get();
    ASSERT_EQ(lines.size(), std::size_t(kLines));
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(lines[i], "r" + std::to_string(i));
    EXPECT_EQ(Close_Com(kPort), UART_OK);
}

// Whether the waiter is already waiting or not yet inside when Close_Com
// runs, it must come back NOT_OPEN, promptly, touching nothing freed.
TEST(Threads, CloseWakesAReceiveWaitingOnAnotherThread)
{
    Pty pty(kPort);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
        std::atomic<bool> started = false;
        auto waiting = std::async(std::launch::async, [&] {
            char buffer[UART_LINE_MAX + 1];
            started = true;
            return Receive_Cmd(kPort, buffer, 60000, 0, nullptr);
        });
        while (!started)
            std::this_thread::yield();
        EXPECT_EQ(Close_Com(kPort), UART_OK);
        ASSERT_EQ(waiting.wait_for(kPatience), std::future_status::ready);
        EXPECT_EQ(waiting.get(), UART_ERR_NOT_OPEN);
    }
}

TEST(Threads, CloseWakesASendBlockedOnAFullDevice)
{
    Pty pty(kPort);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    // Nobody reads the master: the send blocks until Close_Com wakes it.
    const std::string flood(1 << 20, 'a');
    std::atomic<bool> started = false;
    auto sending = std::async(std::launch::async, [&] {
        started = true;
        return Send_Cmd(kPort, flood.c_str(), 0);
    });
    while (!started)
        std::this_thread::yield();
    EXPECT_EQ(Close_Com(kPort), UART_OK);
    ASSERT_EQ(sending.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(sending.get(), UART_ERR_NOT_OPEN);
}

} // namespace
