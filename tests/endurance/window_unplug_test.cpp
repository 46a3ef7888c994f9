// The adapter unplugged in the middle of traffic, through the window: the
// received lines are listed, the window keeps answering, Close works as
// usual, Open works again on a new adapter at the same path, and Exit ends it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "form1.h"
#include "link.h"
#include "process_probe.h"
#include "row_sequence.h"
#include "traffic_view.h"
#include "vadapter_process.h"

namespace {

const int kDeadlineMs = static_cast<int>(vadapter_test::kDeadline.count());
constexpr int kLinesBeforeUnplug = 300;
// Together with the first 300 this makes 400 rows, below the 500 that the traffic list holds
// before it empties itself.
constexpr int kLinesAfterReplug = 100;

std::vector<std::string> traffic(const std::string &link, int lines) {
    return {"--link", link, "--sequence", "--rate", "3000", "--count", std::to_string(lines)};
}

class WindowUnplug : public testing::Test {
protected:
    void SetUp() override {
        // vadapter puts its link inside this directory, so it must exist before the first adapter
        // starts.
        std::filesystem::create_directories(directory);
        qputenv("UART_COM1", QByteArray::fromStdString(link));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override { std::filesystem::remove_all(directory); }

    int rowCount() const { return window.ListView1->model()->rowCount(); }
    // Waiting here runs the event loop, which the window needs to list rows and to handle input.
    bool rowsReach(int rows) const {
        return QTest::qWaitFor([&] { return rowCount() >= rows; }, kDeadlineMs);
    }

    // The process ID keeps test runs at the same time apart. `link` is built from this member, so
    // it has to be declared after it.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("cantester-window-unplug-" + std::to_string(::getpid()));
    const std::string link = (directory / "ttyCAN").string();
    TForm1 window;
};

TEST_F(WindowUnplug, ListsWhatCameKeepsAnsweringClosesAndOpensAgain) {
    auto args = traffic(link, kLinesBeforeUnplug);
    // The hang-up comes after as many lines as are sent in all, so none of the 300 is cut off by
    // it.
    args.insert(args.end(), {"--hangup-after", std::to_string(kLinesBeforeUnplug)});
    // Started before the click, because Open needs a terminal at the path.
    vadapter_test::VadapterProcess unplugged(args);
    QTest::mouseClick(window.Button_OpenCOM, Qt::LeftButton);
    ASSERT_TRUE(cantester::COMOpened);
    // The rows are checked only once the adapter has gone, so lines still waiting at the hang-up
    // must be listed too.
    const auto gone = unplugged.waitForExit();
    ASSERT_TRUE(gone);
    ASSERT_EQ(gone->summary.at("end"), "hangup");

    ASSERT_TRUE(rowsReach(kLinesBeforeUnplug)) << rowCount() << " rows";
    // rowsReach is content with more rows than asked for; this rules out extra ones.
    EXPECT_EQ(rowCount(), kLinesBeforeUnplug);
    const QAbstractItemModel &rows = *window.ListView1->model();
    for (int row = 0; row < rowCount(); ++row)
        ASSERT_EQ(endurance::rowSequence(rows, row), uint32_t(row)) << "row " << row;

    // Typing still reaches the window, and the worker does not spin on the
    // lost device.
    const double cpuBefore = endurance::cpuSeconds();
    const auto windowStart = std::chrono::steady_clock::now();
    window.SendEdit->clear();
    QTest::keyClicks(window.SendEdit, QStringLiteral("t1230"));
    EXPECT_EQ(window.SendEdit->text(), QStringLiteral("t1230"));
    QTest::qWait(500);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - windowStart).count();
    // The limit is half a core for the whole process: over 0.5 s that is 0.25 s of CPU time, while
    // a spinning thread alone would use about 0.5 s.
    EXPECT_LT(endurance::cpuSeconds() - cpuBefore, 0.5 * seconds) << "of " << seconds << " s";

    QTest::mouseClick(window.Button_CloseCOM, Qt::LeftButton);
    EXPECT_FALSE(cantester::COMOpened);
    EXPECT_TRUE(window.Button_OpenCOM->isEnabled());

    // Takes over the same link path, this time without a hang-up, so the port is still connected
    // when Exit is clicked.
    vadapter_test::VadapterProcess pluggedIn(traffic(link, kLinesAfterReplug));
    QTest::mouseClick(window.Button_OpenCOM, Qt::LeftButton);
    ASSERT_TRUE(cantester::COMOpened);
    ASSERT_TRUE(rowsReach(kLinesBeforeUnplug + kLinesAfterReplug)) << rowCount() << " rows";
    // The earlier rows stay listed, but the new adapter numbers from 0 again: row 300 carries 0
    // and row 399 carries 99.
    for (int row = kLinesBeforeUnplug; row < rowCount(); ++row)
        ASSERT_EQ(endurance::rowSequence(rows, row), uint32_t(row - kLinesBeforeUnplug)) << "row " << row;

    // Clicked with the port still open and without Close first, so Exit has to close the port as
    // well as the window.
    QTest::mouseClick(window.Button_Exit, Qt::LeftButton);
    EXPECT_FALSE(cantester::COMOpened);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
