// A pseudo-terminal standing in for the adapter: its slave is the device of a
// port (UART_COM<n>), and the test plays the adapter on its master.
#ifndef UART_TESTS_PTY_H
#define UART_TESTS_PTY_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <termios.h>

namespace uart_test {

// How long a test waits for something that should happen at once.
inline constexpr auto kPatience = std::chrono::seconds(10);

class Pty {
public:
    explicit Pty(std::uint8_t port);
    ~Pty();
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    const std::string &slavePath() const { return slavePath_; }

    // Bytes the adapter sends to the host.
    void write(std::string_view bytes);
    // Bytes the host sent: `count` of them, or fewer if they do not come in time.
    std::string read(std::size_t count);
    // What the host last set on the slave (Linux reports it on the master).
    termios deviceSettings() const;
    // Unplugs the adapter: the slave hangs up.
    void hangUp();

private:
    int master_ = -1;
    std::string variable_;
    std::string slavePath_;
};

// Waits up to kPatience for `condition`; true if it held.
bool eventually(const std::function<bool()> &condition);

// True while port `port`'s reader thread exists.
bool readerRunning(std::uint8_t port);

} // namespace uart_test

#endif
