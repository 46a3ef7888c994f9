// The terminal vadapter offers: what a host can do with it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_port.h"

namespace vadapter_test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kSecondPort = 2;

class TerminalTest : public HostTest {
protected:
    // The second port is closed even if the test never opened it; Close_Com then only returns
    // UART_ERR_NOT_OPEN. The base class closes the first port.
    void TearDown() override {
        Close_Com(kSecondPort);
        HostTest::TearDown();
    }

    // Expects vadapter to send the same text back. It reads just one line, so no earlier reply may
    // still be waiting on the port.
    static void expectLoopback(const std::string &text) {
        send({text});
        const Reception got = receive();
        EXPECT_EQ(got.result, UART_OK);
        EXPECT_EQ(got.line, text);
    }
};

TEST_F(TerminalTest, HostMayCloseAndOpenThePortAgain) {
    start({});
    expectLoopback("t1230");
    ASSERT_EQ(Close_Com(kPort), UART_OK);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    expectLoopback("t1231AA");
    ASSERT_EQ(Close_Com(kPort), UART_OK);
    // Opened with another speed and two stop bits this time: the loopback has to work whatever
    // settings the host chooses.
    ASSERT_EQ(Open_Com(kPort, 9600, 8, 0, 2), UART_OK);
    expectLoopback("E1FFFFFFF0");
}

TEST_F(TerminalTest, PortStaysTheHostsAloneWhileVadapterHoldsTheTerminal) {
    start({});
    ::setenv("UART_COM2", adapter_->path().c_str(), 1);
    // COM2 names the terminal that COM1 already holds. The exclusive flag or the file lock refuses
    // the second open, even within one process, and both are reported as UART_ERR_BUSY.
    EXPECT_EQ(Open_Com(kSecondPort, 115200, 8, 0, 0), UART_ERR_BUSY);
    // The refused open must not have disturbed the first port.
    expectLoopback("t1230");
}

TEST_F(TerminalTest, LinkLeadsToTheTerminalUntilVadapterEnds) {
    const fs::path link = fs::path(::testing::TempDir()) / "vadapter_link";
    fs::remove(link);
    fs::create_symlink("/nonexistent", link);  // left by an earlier run: replaced
    adapter_.emplace(std::vector<std::string>{"--link", link.string()});
    // Checked as soon as the constructor returns, so the link must be in place by the time
    // vadapter prints its path.
    EXPECT_EQ(fs::read_symlink(link), adapter_->path());
    ::setenv("UART_COM1", link.c_str(), 1);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    expectLoopback("t1230");
    ASSERT_EQ(Close_Com(kPort), UART_OK);

    auto exit = adapter_->stop();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->status, 0);
    // symlink_status looks at the link itself. Following it would also report "not there" for a
    // link left behind that points to a vanished terminal.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST(TerminalStart, LinkRefusesToReplaceAFile) {
    const fs::path file = fs::path(::testing::TempDir()) / "vadapter_not_a_link";
    fs::remove(file);
    { std::ofstream(file) << "keep me"; }
    // vadapter is expected to end by itself here, so runToExit is used, not VadapterProcess, which
    // would throw when no path is printed.
    const Exit exit = runToExit({"--link", file.string()});
    EXPECT_EQ(exit.status, 1);
    EXPECT_NE(exit.errorOutput.find("vadapter:"), std::string::npos) << exit.errorOutput;
    EXPECT_TRUE(fs::is_regular_file(file));
    fs::remove(file);
}

}  // namespace
}  // namespace vadapter_test
