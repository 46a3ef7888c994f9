/*
 * Runs the receive thread against a double of the serial library. Lines pushed into the double are
 * fetched and decoded by the worker, then sent as messageReceived to a model on the test's thread.
 * That connection is queued, so rows appear only while the test processes events, which rowsReach
 * does as it waits. The settings and the open flag are globals shared with the worker, so they are
 * set before it starts and put back after it has stopped.
 */
#include "recv_thread.h"

#include <gtest/gtest.h>

#include <QTest>

#include "link.h"
#include "traffic.h"
#include "uart_double.h"

namespace cantester {
namespace {

using uart_double::Call;
using uart_double::Function;

constexpr int kTimeoutMs = 5000;

class WorkerTest : public testing::Test {
protected:
    void SetUp() override {
        uart_double::reset();
        COMSettings.Port = 2;
        COMOpened = true;
        connectWorker(worker);
    }

    void TearDown() override {
        // The worker goes first, because it still uses the globals and the double until it has
        // ended.
        stop(worker);
        COMOpened = false;
        COMSettings = TCOMSettings{};
        uart_double::reset();
    }

    void connectWorker(TMyThread &thread) {
        // Queued, so that addMessage runs on the model's thread and not on the worker's.
        QObject::connect(&thread, &TMyThread::messageReceived, &model, &TrafficModel::addMessage,
                         Qt::QueuedConnection);
    }

    // The request only asks; wait returns once the thread has ended. It returns true at once for a
    // thread that has finished or never started, so TearDown may stop a worker that a test has
    // already stopped.
    static void stop(TMyThread &thread) {
        thread.requestInterruption();
        ASSERT_TRUE(thread.wait(kTimeoutMs));
    }

    bool rowsReach(int rows) {
        return QTest::qWaitFor([&] { return model.rowCount() >= rows; }, kTimeoutMs);
    }

    uint32_t idAt(int row) const {
        return model.data(model.index(row, 2)).toString().toUInt(nullptr, 16);
    }

    TrafficModel model;
    TMyThread worker;
};

TEST_F(WorkerTest, LinesBecomeRowsInOrder) {
    // After the type letter come the identifier, the DLC and the data. "e0000020011A" splits into
    // 00000200, 1 and 1A: an eight-digit identifier and one data byte. "t" and "T" lines have
    // three identifier digits, and the "T" line is listed as RTR with no data, although its DLC is
    // 8.
    for (const char *line : {"t1000", "e0000020011A", "T3008"}) uart_double::pushLine(line);
    worker.start();
    ASSERT_TRUE(rowsReach(3));
    EXPECT_EQ(idAt(0), 0x100u);
    EXPECT_EQ(idAt(1), 0x200u);
    EXPECT_EQ(idAt(2), 0x300u);
    EXPECT_EQ(model.data(model.index(1, 5)).toString(), "1A");
    EXPECT_EQ(model.data(model.index(2, 3)).toString(), "Y");
}

TEST_F(WorkerTest, KeepsPassingWhileClosedUntilOpened) {
    COMOpened = false;
    uart_double::pushLine("t1230");
    worker.start();
    // The thread already started must notice the flag by itself and then fetch the line pushed
    // while the port was closed.
    COMOpened = true;
    ASSERT_TRUE(rowsReach(1));
    EXPECT_TRUE(worker.isRunning());
}

TEST_F(WorkerTest, FetchesAtMostOneLinePerPass) {
    for (int i = 0; i < 5; ++i) uart_double::pushLine("t1230");
    worker.start();
    ASSERT_TRUE(rowsReach(5));
    // Stopped before the calls are read, so that the record is complete and no longer grows.
    stop(worker);
    const auto calls = uart_double::calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // Every fetch follows its own count.
        if (calls[i].function == Function::Receive_Cmd) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(calls[i - 1].function, Function::DataSizeInCom);
            // A fetch is allowed only after a count that found something waiting.
            EXPECT_NE(calls[i - 1].result, 0u);
        }
        EXPECT_EQ(calls[i].port, 2);
    }
    EXPECT_EQ(uart_double::callsOf(Function::Receive_Cmd).size(), 5u);
}

TEST_F(WorkerTest, StopRequestedDuringAPassLetsItsRowThrough) {
    // The stop request comes from within the fetch of the first line, so that pass is under way
    // when it arrives. The test itself makes no other request before it waits.
    uart_double::setHook([this](const Call &call) {
        if (call.function == Function::Receive_Cmd) worker.requestInterruption();
    });
    uart_double::pushLine("t1230");
    uart_double::pushLine("t4560");
    worker.start();
    ASSERT_TRUE(worker.wait(kTimeoutMs));
    const auto calls = uart_double::calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().function, Function::Receive_Cmd) << "no call after the stop";
    ASSERT_TRUE(rowsReach(1));
    EXPECT_EQ(idAt(0), 0x123u);
    // Gives a wrongly fetched second line the chance to show up as a row before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(WorkerTest, BadLinesAreDroppedAndTheWorkerGoesOn) {
    // The first has a G among its identifier digits, the second a type letter that is not
    // accepted, and the third ends before its identifier is complete. Only "t4560" may be listed.
    for (const char *line : {"t1G30", "r1230", "t45", "t4560"}) uart_double::pushLine(line);
    worker.start();
    ASSERT_TRUE(rowsReach(1));
    EXPECT_EQ(idAt(0), 0x456u);
    EXPECT_EQ(model.recvCount(), 1);

    uart_double::pushLine("t7890");
    ASSERT_TRUE(rowsReach(2));
    EXPECT_EQ(idAt(1), 0x789u);
    EXPECT_TRUE(worker.isRunning());
}

TEST_F(WorkerTest, NumberingCarriesOverToTheNextWorker) {
    uart_double::pushLine("t1000");
    uart_double::pushLine("t2000");
    worker.start();
    ASSERT_TRUE(rowsReach(2));
    // Ended first, so that only the next worker can fetch the third line.
    stop(worker);

    TMyThread next;
    connectWorker(next);
    uart_double::pushLine("t3000");
    next.start();
    ASSERT_TRUE(rowsReach(3));
    stop(next);
    // The number comes from the model, which outlives both workers, so the count goes on at 2.
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "2");
    EXPECT_EQ(idAt(2), 0x300u);
}

}  // namespace
}  // namespace cantester
