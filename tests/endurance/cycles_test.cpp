// Opening and closing the port many times through the library, with traffic
// arriving: every cycle gives back its descriptors and its reader thread
// (memory is LeakSanitizer's to check, in the address build).
#include <gtest/gtest.h>

#include <cstdlib>

#include "process_probe.h"
#include "uart.h"
#include "vadapter_process.h"

namespace {

constexpr uint8_t kPort = 1;
constexpr int kCycles = 1000;
// The name the library gives its reader thread for the port.
constexpr const char *kReader = "uart-COM1";

TEST(OpenCloseCycles, LeaveNoDescriptorOrThreadBehind) {
    vadapter_test::VadapterProcess adapter({"--sequence", "--rate", "2000"});
    ASSERT_EQ(::setenv("UART_COM1", adapter.path().c_str(), 1), 0);
    const auto readerGone = [] { return endurance::threadsNamed(kReader) == 0; };
    // One cycle first, so that what the process sets up once (a sanitizer's
    // own thread, say) is counted before.
    ASSERT_EQ(Open_Com(kPort, 921600, 8, 0, 0), UART_OK);
    ASSERT_EQ(Close_Com(kPort), UART_OK);
    ASSERT_TRUE(endurance::settles(readerGone));
    const std::size_t descriptors = endurance::openDescriptors();
    const std::size_t threads = endurance::threads();

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        ASSERT_EQ(Open_Com(kPort, 921600, 8, 0, 0), UART_OK) << "cycle " << cycle;
        ASSERT_EQ(Close_Com(kPort), UART_OK) << "cycle " << cycle;
    }
    EXPECT_EQ(endurance::openDescriptors(), descriptors);
    EXPECT_TRUE(endurance::settles([&] { return readerGone() && endurance::threads() <= threads; }))
        << endurance::threads() << " threads, " << threads << " before";
    EXPECT_EQ(endurance::threads(), threads);
}

}  // namespace
