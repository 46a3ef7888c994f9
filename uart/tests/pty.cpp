/*
 * Plays the far end of a serial line with a pseudo-terminal. The constructor creates the pair and
 * publishes the slave's path in an environment variable, so it must run before the port is opened;
 * the test then talks through the master. Waiting is bounded by kPatience, so a missing reply ends
 * in a short result or false instead of a hang.
 */
#include "pty.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace uart_test {
namespace {

// Reads errno, so it must directly follow the failing call.
[[noreturn]] void fail(const char *what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

Pty::Pty(std::uint8_t port)
    : variable_("UART_COM" + std::to_string(port))
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        fail("posix_openpt");
    std::array<char, 64> name{};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0
        || ::ptsname_r(master_, name.data(), name.size()) != 0)
        fail("pty slave");
    slavePath_ = name.data();
    ::setenv(variable_.c_str(), slavePath_.c_str(), 1);
}

Pty::~Pty()
{
    hangUp();
    ::unsetenv(variable_.c_str());
}

void Pty::write(std::string_view bytes)
{
    // The master may take only part of the bytes, so the rest is offered again until none remain.
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("write to pty master");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string Pty::read(std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::string got;
    while (got.size() < count) {
        // The time left is worked out anew on each pass, so bytes trickling in cannot stretch the
        // total wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{master_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            break;
        std::array<char, 4096> chunk;
        // Never takes more than was asked for, so later bytes stay queued for the next read.
        const ssize_t n = ::read(master_, chunk.data(), std::min(chunk.size(), count - got.size()));
        if (n <= 0)
            break;
        got.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return got;
}

termios Pty::deviceSettings() const
{
    termios tio{};
    if (::tcgetattr(master_, &tio) != 0)
        fail("tcgetattr on pty master");
    return tio;
}

void Pty::hangUp()
{
    if (master_ >= 0)
        ::close(master_);
    // Marks the master as closed, so the destructor's own call after an explicit hangUp does not
    // close a reused descriptor number.
    master_ = -1;
}

bool eventually(const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool readerRunning(std::uint8_t port)
{
    const std::string name = "uart-COM" + std::to_string(port);
    // Linux lists each thread of the process here, with its name in comm.
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            return true;
    }
    return false;
}

} // namespace uart_test
