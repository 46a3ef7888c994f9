// Opening and closing through the window's handlers, with the library's
// double: every cycle ends its receive worker and leaves no descriptor
// behind (memory is LeakSanitizer's to check, in the address build).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "form1.h"
#include "link.h"
#include "process_probe.h"
#include "uart_double.h"

namespace {

using uart_double::Call;
using uart_double::Function;

// The pauses are 1 ms here; scripts/open-close-soak runs the real ones.
constexpr int kCycles = 50;

// Waits until the worker of the latest Open has polled the double.
bool workerPolled() {
    return uart_double::waitFor([](const std::vector<Call> &calls) {
        return !calls.empty() && calls.back().function == Function::DataSizeInCom;
    });
}

TEST(WindowOpenCloseCycles, EndTheWorkerAndLeaveNothingBehind) {
    uart_double::reset();
    TForm1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // One cycle first, so that what Qt sets up once is counted before.
    QTest::mouseClick(window.Button_OpenCOM, Qt::LeftButton);
    ASSERT_TRUE(workerPolled());
    QTest::mouseClick(window.Button_CloseCOM, Qt::LeftButton);
    const std::size_t descriptors = endurance::openDescriptors();

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        QTest::mouseClick(window.Button_OpenCOM, Qt::LeftButton);
        ASSERT_TRUE(cantester::COMOpened);
        ASSERT_TRUE(workerPolled());
        QTest::mouseClick(window.Button_CloseCOM, Qt::LeftButton);
        ASSERT_FALSE(cantester::COMOpened);
    }
    EXPECT_EQ(endurance::openDescriptors(), descriptors);
    // Qt's own threads come and go with painting; the workers must all be gone.
    EXPECT_TRUE(endurance::settles([] { return endurance::threadsNamed("TMyThread") == 0; }))
        << endurance::threadsNamed("TMyThread") << " workers left";
    EXPECT_EQ(uart_double::callsOf(Function::Open_Com).size(), std::size_t(kCycles + 1));
    EXPECT_EQ(uart_double::callsOf(Function::Close_Com).size(), std::size_t(kCycles + 1));
    uart_double::reset();
}

}  // namespace
