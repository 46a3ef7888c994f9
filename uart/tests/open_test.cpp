// Opening and closing: settings on the device, refusals, exclusivity.
#include "pty.h"
#include "settings_table.h"
#include "uart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using uart_test::Pty;

// The refusal tests below set UART_COM1 by its literal name, so a change of this number must be
// carried into those strings too.
constexpr std::uint8_t kPort = 1;

// Compares the four flag words and the output speed only; control characters and the input speed
// play no part in the result.
void expectSameSettings(const termios &a, const termios &b)
{
    EXPECT_EQ(a.c_iflag, b.c_iflag);
    EXPECT_EQ(a.c_oflag, b.c_oflag);
    EXPECT_EQ(a.c_cflag, b.c_cflag);
    EXPECT_EQ(a.c_lflag, b.c_lflag);
    EXPECT_EQ(cfgetospeed(&a), cfgetospeed(&b));
}

uint16_t openWith(const uart::PortSettings &s)
{
    return Open_Com(kPort, s.baud, s.dataBits, s.parity, s.stopBits);
}

// A descriptor of the test's own on the slave, as another program would hold.
class SlaveFd {
public:
    // A refused open does not throw: fd_ stays at -1 and errno keeps the reason, which the
    // exclusivity test reads. O_NOCTTY keeps the slave from becoming the test's controlling
    // terminal.
    explicit SlaveFd(const std::string &path)
        : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~SlaveFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    SlaveFd(const SlaveFd &) = delete;
    SlaveFd &operator=(const SlaveFd &) = delete;

    int get() const { return fd_; }
    bool exclusiveFlag() const
    {
        int flag = 0;
        // The flag belongs to the terminal, not to one descriptor, so this sees it whoever set it.
        // A failing ioctl counts as not exclusive.
        return ::ioctl(fd_, TIOCGEXCL, &flag) == 0 && flag != 0;
    }

private:
    int fd_;
};

// Baud and stop bits survive on a pty; data bits and parity are checked on
// the termios the library builds.
TEST(OpenCom, PutsEveryValidSettingOnTheDevice)
{
    Pty pty(kPort);
    // One pty serves the whole table, so each round must close the port before the next can open
    // it; hence the asserts on both calls.
    for (const uart::PortSettings &s : uart_test::allValidSettings()) {
        SCOPED_TRACE(testing::PrintToString(s));
        ASSERT_EQ(openWith(s), UART_OK);
        const termios tio = pty.deviceSettings();
        EXPECT_EQ(cfgetospeed(&tio), uart_test::speedOf(s.baud));
        EXPECT_EQ(cfgetispeed(&tio), uart_test::speedOf(s.baud));
        // Stop bit codes 1 and 2 both set CSTOPB; only code 0 leaves it clear.
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, s.stopBits != 0);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u);
        ASSERT_EQ(Close_Com(kPort), UART_OK);
    }
}

TEST(OpenCom, CloseRestoresTheEarlierSettings)
{
    Pty pty(kPort);
    // The snapshot has to come before Open_Com, since that call changes what the master reports.
    const termios before = pty.deviceSettings();
    ASSERT_EQ(Open_Com(kPort, 921600, 8, 0, 2), UART_OK);
    ASSERT_EQ(Close_Com(kPort), UART_OK);
    expectSameSettings(pty.deviceSettings(), before);
}

TEST(OpenCom, RefusesUnsupportedSettingsBeforeTouchingTheDevice)
{
    Pty pty(kPort);
    const termios before = pty.deviceSettings();
    for (const uart::PortSettings &s : uart_test::kUnsupportedSettings) {
        SCOPED_TRACE(testing::PrintToString(s));
        EXPECT_EQ(openWith(s), UART_ERR_BAD_SETTINGS);
        // NOT_OPEN here shows that the refused open left no half-open port behind.
        EXPECT_EQ(Close_Com(kPort), UART_ERR_NOT_OPEN);
        expectSameSettings(pty.deviceSettings(), before);
    }
    ::setenv("UART_COM1", "/nonexistent/tty", 1);
    // The path does not exist, so getting BAD_SETTINGS rather than NO_DEVICE proves the settings
    // are checked before the path is opened.
    EXPECT_EQ(Open_Com(kPort, 1200, 8, 0, 0), UART_ERR_BAD_SETTINGS);
}

TEST(OpenCom, RefusesPortNumbersOutsideOneToNine)
{
    char buffer[UART_LINE_MAX + 1] = {};
    uint16_t status = 0;
    // 0 and 10 lie just outside the range, and 255 is the largest value the type holds.
    for (const uint8_t port : {uint8_t(0), uint8_t(10), uint8_t(255)}) {
        SCOPED_TRACE(int(port));
        EXPECT_EQ(Open_Com(port, 115200, 8, 0, 0), UART_ERR_BAD_PORT);
        EXPECT_EQ(Close_Com(port), UART_ERR_BAD_PORT);
        EXPECT_EQ(Send_Cmd(port, "V", 0), UART_ERR_BAD_PORT);
        EXPECT_EQ(Receive_Cmd(port, buffer, 0, 0, &status), UART_ERR_BAD_PORT);
        // These two return plain counts with no room for an error code, so a bad port reads as 0.
        EXPECT_EQ(DataSizeInCom(port), 0u);
        EXPECT_EQ(Uart_DroppedLines(port), 0u);
    }
}

TEST(OpenCom, RefusesPathsThatAreNoTerminal)
{
    std::string file = (std::filesystem::temp_directory_path() / "uart_test_XXXXXX").string();
    // mkstemp writes the final name over the X characters in place, so afterwards the string names
    // the real file.
    const int fd = ::mkstemp(file.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct Refusal {
        std::string path;
        uint16_t result;
    };
    // A path that cannot be found gives NO_DEVICE; one that exists but is no terminal, be it a
    // regular file, a character device or a directory, gives NOT_SERIAL.
    const Refusal refusals[] = {
        {"/nonexistent/ttyUSB0", UART_ERR_NO_DEVICE},
        {"/dev/pts/999999", UART_ERR_NO_DEVICE},
        {file, UART_ERR_NOT_SERIAL},
        {"/dev/null", UART_ERR_NOT_SERIAL},
        {std::filesystem::temp_directory_path().string(), UART_ERR_NOT_SERIAL},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.path);
        ::setenv("UART_COM1", r.path.c_str(), 1);
        EXPECT_EQ(Open_Com(kPort, 115200, 8, 0, 0), r.result);
        EXPECT_EQ(Close_Com(kPort), UART_ERR_NOT_OPEN);
    }
    ::unsetenv("UART_COM1");
    std::filesystem::remove(file);
}

TEST(OpenCom, RefusesASecondOpenInThisProcess)
{
    Pty pty(kPort);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    // The settings differ from the first open on purpose: had they reached the device, the speed
    // read below would be 9600 instead of 115200.
    EXPECT_EQ(Open_Com(kPort, 9600, 7, 1, 2), UART_ERR_ALREADY_OPEN);
    // The first open is unharmed.
    const termios tio = pty.deviceSettings();
    EXPECT_EQ(cfgetospeed(&tio), B115200);
    EXPECT_EQ(Send_Cmd(kPort, "V", 0), UART_OK);
    // Send_Cmd ends the command with a carriage return, so one character arrives as two bytes.
    EXPECT_EQ(pty.read(2), "V\r");
    EXPECT_EQ(Close_Com(kPort), UART_OK);
}

TEST(OpenCom, HoldsTheDeviceExclusivelyUntilClose)
{
    Pty pty(kPort);
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    {
        // Without privilege TIOCEXCL refuses the open itself.
        const SlaveFd other(pty.slavePath());
        if (other.get() >= 0) {
            EXPECT_TRUE(other.exclusiveFlag());
            // flock locks belong to the open file description, so a second open conflicts with the
            // library's lock even inside one process.
            EXPECT_NE(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
        } else {
            // errno still comes from the open in the constructor; a system call placed between the
            // two could overwrite it.
            EXPECT_EQ(errno, EBUSY);
        }
    }
    ASSERT_EQ(Close_Com(kPort), UART_OK);
    const SlaveFd after(pty.slavePath());
    ASSERT_GE(after.get(), 0);
    // A fresh descriptor that opens, sees no flag and gets the lock shows that Close_Com gave up
    // both kinds of hold.
    EXPECT_FALSE(after.exclusiveFlag());
    EXPECT_EQ(::flock(after.get(), LOCK_EX | LOCK_NB), 0);
}

TEST(OpenCom, IsBusyWhileAnotherDescriptorHoldsTheDevice)
{
    Pty pty(kPort);
    {
        const SlaveFd holder(pty.slavePath());
        ASSERT_GE(holder.get(), 0);
        ASSERT_EQ(::flock(holder.get(), LOCK_EX | LOCK_NB), 0);
        ASSERT_EQ(::ioctl(holder.get(), TIOCEXCL), 0);
        const termios before = pty.deviceSettings();

        // Without privilege the flag makes the open fail; with it the open succeeds and the lock
        // is left to refuse. The result is BUSY either way.
        EXPECT_EQ(Open_Com(kPort, 9600, 8, 0, 0), UART_ERR_BUSY);
        // The holder keeps its flag and its settings.
        EXPECT_TRUE(holder.exclusiveFlag());
        expectSameSettings(pty.deviceSettings(), before);
        // The flag sits on the terminal and is cleared by hand, while the lock goes when the
        // holder's descriptor closes at the end of this scope. Both must be gone before the open
        // below.
        ASSERT_EQ(::ioctl(holder.get(), TIOCNXCL), 0);
    }
    EXPECT_EQ(Open_Com(kPort, 9600, 8, 0, 0), UART_OK);
    EXPECT_EQ(Close_Com(kPort), UART_OK);
}

TEST(OpenCom, IsBusyWhileAnotherProcessHasThePortOpen)
{
    Pty pty(kPort);
    // The child reports its open through one pipe and waits on the other, so the parent's attempt
    // falls while the child surely holds the port.
    int opened[2];
    int release[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(release), 0);
    // The fork happens while this process has no port open, so the child opens its own rather than
    // inheriting one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uint16_t result = Open_Com(kPort, 115200, 8, 0, 0);
        const char reply = result == UART_OK ? 'y' : 'n';
        char go = 0;
        // The child makes no gtest assertions: its exit code is 0 only if the open, both pipe
        // transfers and the close succeeded. The read keeps the port open until the parent writes.
        const bool talked = ::write(opened[1], &reply, 1) == 1 && ::read(release[0], &go, 1) == 1;
        ::_exit(talked && result == UART_OK && Close_Com(kPort) == UART_OK ? 0 : 1);
    }
    char reply = 0;
    ASSERT_EQ(::read(opened[0], &reply, 1), 1);
    ASSERT_EQ(reply, 'y');
    EXPECT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_ERR_BUSY);
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    // Waiting for the exit guarantees that the child has released the device before the port is
    // opened here.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const int fd : {opened[0], opened[1], release[0], release[1]})
        ::close(fd);

    EXPECT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    EXPECT_EQ(Close_Com(kPort), UART_OK);
}

TEST(OpenCom, CallsOnAPortThatIsNotOpenFail)
{
    // The text and the 7 are markers: a refused receive must leave both outputs as they were.
    char buffer[UART_LINE_MAX + 1] = "untouched";
    uint16_t status = 7;
    // This relies on earlier tests in the same process having closed the port.
    EXPECT_EQ(Close_Com(kPort), UART_ERR_NOT_OPEN);
    EXPECT_EQ(Send_Cmd(kPort, "V", 0), UART_ERR_NOT_OPEN);
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 10, 0, &status), UART_ERR_NOT_OPEN);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(status, 7);
    EXPECT_EQ(DataSizeInCom(kPort), 0u);
    EXPECT_EQ(Uart_DroppedLines(kPort), 0u);
}

TEST(OpenCom, RefusesNullPointersAndFlags)
{
    Pty pty(kPort);
    // The port is open, so a refusal below can only come from the argument and not from NOT_OPEN.
    ASSERT_EQ(Open_Com(kPort, 115200, 8, 0, 0), UART_OK);
    char buffer[UART_LINE_MAX + 1] = {};
    EXPECT_EQ(Send_Cmd(kPort, nullptr, 0), UART_ERR_BAD_ARGUMENT);
    EXPECT_EQ(Send_Cmd(kPort, "V", 1), UART_ERR_BAD_ARGUMENT);
    EXPECT_EQ(Receive_Cmd(kPort, nullptr, 0, 0, nullptr), UART_ERR_BAD_ARGUMENT);
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 0, 1, nullptr), UART_ERR_BAD_ARGUMENT);
    // A null status is allowed.
    pty.write("z\r");
    // The wait gives the bytes time to arrive from the master. The carriage return ends the line
    // and is not stored, leaving "z".
    EXPECT_EQ(Receive_Cmd(kPort, buffer, 5000, 0, nullptr), UART_OK);
    EXPECT_STREQ(buffer, "z");
    EXPECT_EQ(Close_Com(kPort), UART_OK);
}

} // namespace
