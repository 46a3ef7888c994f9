// The adapter unplugged in the middle of traffic, at the worker's level: what
// was received is listed, the worker neither spins nor holds up Close, and
// a new adapter on the same path works again.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <unistd.h>

#include "link.h"
#include "process_probe.h"
#include "recv_thread.h"
#include "row_sequence.h"
#include "traffic.h"
#include "uart.h"
#include "vadapter_process.h"

namespace cantester {
namespace {

constexpr uint8_t kPort = 1;
const int kDeadlineMs = static_cast<int>(vadapter_test::kDeadline.count());
// Faster than the worker lists them, so lines still wait in the library
// when the terminal goes away.
constexpr int kLinesBeforeUnplug = 300;
constexpr int kLinesAfterReplug = 100;

// vadapter's arguments for `lines` numbered lines on `link`, then a hang-up
// or not.
std::vector<std::string> traffic(const std::string &link, int lines, bool hangUp) {
    std::vector<std::string> args{"--link", link, "--sequence", "--rate", "3000",
                                  "--count", std::to_string(lines)};
    if (hangUp) args.insert(args.end(), {"--hangup-after", std::to_string(lines)});
    return args;
}

class Unplug : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(directory);
        ASSERT_EQ(::setenv("UART_COM1", link.c_str(), 1), 0);
        COMSettings.Port = kPort;
    }

    void TearDown() override {
        for (TMyThread *worker : {&first, &second}) {
            worker->requestInterruption();
            worker->wait();
        }
        COMOpened = false;
        Close_Com(kPort);
        COMSettings = TCOMSettings{};
        std::filesystem::remove_all(directory);
    }

    void openAndStart(TMyThread &worker) {
        ASSERT_EQ(Open_Com(kPort, 921600, 8, 0, 0), UART_OK);
        COMOpened = true;
        QObject::connect(&worker, &TMyThread::messageReceived, &model, &TrafficModel::addMessage,
                         Qt::QueuedConnection);
        worker.start();
    }

    // Rows from `from` on carry the sequence 0, 1, 2, ... up to the last row.
    void expectSequenceFrom(int from) const {
        for (int row = from; row < model.rowCount(); ++row)
            ASSERT_EQ(endurance::rowSequence(model, row), uint32_t(row - from)) << "row " << row;
    }

    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("cantester-unplug-" + std::to_string(::getpid()));
    const std::string link = (directory / "ttyCAN").string();
    TrafficModel model;
    TMyThread first;
    TMyThread second;
};

TEST_F(Unplug, ReceivedLinesAreListedCloseIsPromptAndANewAdapterWorks) {
    vadapter_test::VadapterProcess unplugged(traffic(link, kLinesBeforeUnplug, true));
    openAndStart(first);
    const auto gone = unplugged.waitForExit();
    ASSERT_TRUE(gone);
    ASSERT_EQ(gone->summary.at("end"), "hangup");

    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() >= kLinesBeforeUnplug; }, kDeadlineMs))
        << model.rowCount() << " rows";
    EXPECT_EQ(model.rowCount(), kLinesBeforeUnplug);
    expectSequenceFrom(0);
    EXPECT_EQ(DataSizeInCom(kPort), 0u);

    // A worker that spun on the lost device would take a whole core; its
    // 1 ms passes take a few per cent.
    const double cpuBefore = endurance::cpuSeconds();
    const auto windowStart = std::chrono::steady_clock::now();
    QTest::qWait(500);
    const double window = std::chrono::duration<double>(std::chrono::steady_clock::now() - windowStart).count();
    EXPECT_LT(endurance::cpuSeconds() - cpuBefore, 0.5 * window) << "of " << window << " s";

    first.requestInterruption();
    ASSERT_TRUE(first.wait(kDeadlineMs));
    COMOpened = false;
    auto closing = std::async(std::launch::async, [] { return Close_Com(kPort); });
    ASSERT_EQ(closing.wait_for(vadapter_test::kDeadline), std::future_status::ready);
    EXPECT_EQ(closing.get(), UART_OK);

    vadapter_test::VadapterProcess pluggedIn(traffic(link, kLinesAfterReplug, false));
    openAndStart(second);
    const int total = kLinesBeforeUnplug + kLinesAfterReplug;
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() >= total; }, kDeadlineMs))
        << model.rowCount() << " rows";
    EXPECT_EQ(model.rowCount(), total);
    expectSequenceFrom(kLinesBeforeUnplug);
    EXPECT_EQ(Uart_DroppedLines(kPort), 0u);
}

}  // namespace
}  // namespace cantester
