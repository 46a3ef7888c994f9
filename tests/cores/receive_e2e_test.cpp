// The receive path on the real library: vadapter generates numbered lines on a
// pseudo-terminal, the worker lists them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <QTest>

#include "link.h"
#include "recv_thread.h"
#include "sequence.h"
#include "traffic.h"
#include "uart.h"
#include "vadapter_process.h"

namespace cantester {
namespace {

constexpr uint8_t kPort = 1;

// Holds the model and the worker for one run. The port, COMOpened and COMSettings are shared by
// the process, so TearDown puts them back for the next test.
class ReceiveEndToEnd : public testing::Test {
protected:
    void TearDown() override {
        // The worker has to be finished before the port closes and the settings change under it;
        // wait() returns at once if it was never started.
        worker.requestInterruption();
        worker.wait();
        COMOpened = false;
        Close_Com(kPort);
        COMSettings = TCOMSettings{};
    }

    void open(const std::string &path) {
        // Ties the port number to the pseudo-terminal, so it has to be set before Open_Com; the
        // final 1 overwrites an earlier value.
        ASSERT_EQ(::setenv("UART_COM1", path.c_str(), 1), 0);
        COMSettings.Port = kPort;
        ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
        COMOpened = true;
    }

    TrafficModel model;
    TMyThread worker;
};

TEST_F(ReceiveEndToEnd, GeneratedLinesArriveAsRowsInOrderAtTheDefaultRate) {
    constexpr int kLines = 300;  // three seconds at vadapter's 100 lines/s; under the cap
    vadapter_test::VadapterProcess adapter({"--sequence", "--count", std::to_string(kLines)});
    open(adapter.path());

    std::vector<std::string> texts;  // what reached the window's thread, in order
    // Connected before start() so that no line is missed. The queued calls run in the model's
    // thread, where texts can be filled without a lock.
    QObject::connect(&worker, &TMyThread::messageReceived, &model, &TrafficModel::addMessage,
                     Qt::QueuedConnection);
    QObject::connect(&worker, &TMyThread::messageReceived, &model,
                     [&texts](const TCANMessage &msg) { texts.push_back(writeCANText(msg)); },
                     Qt::QueuedConnection);
    worker.start();

    const int deadlineMs = 3000 + static_cast<int>(vadapter_test::kDeadline.count());
    // qWaitFor runs the event loop, without which the queued calls would not be delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() >= kLines; }, deadlineMs))
        << model.rowCount() << " rows";
    EXPECT_EQ(Uart_DroppedLines(kPort), 0u);

    const auto exit = adapter.stop();
    ASSERT_TRUE(exit);
    // Tells a generator that fell short from lines lost on the way.
    EXPECT_EQ(vadapter_test::summaryValue(*exit, "lines_generated"), unsigned(kLines));

    ASSERT_EQ(model.rowCount(), kLines);
    ASSERT_EQ(texts.size(), std::size_t(kLines));
    for (int row = 0; row < kLines; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(model.data(model.index(row, 0)).toString(), QString::number(row));
        const auto number = vadapter_test::sequenceNumber(texts[std::size_t(row)]);
        ASSERT_TRUE(number) << texts[std::size_t(row)];
        EXPECT_EQ(*number, uint32_t(row)) << "none missing, none reordered";
    }
}

}  // namespace
}  // namespace cantester
