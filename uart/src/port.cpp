/*
 * Runs one serial port: a reader thread polls the device and passes its bytes through the splitter
 * into the line queue, while callers on other threads wait on that queue or write to the device
 * directly. One mutex guards the queue and the closing and lost flags, and a condition variable
 * wakes waiting receivers when a line arrives or either flag is set. A stop event ends the
 * reader's poll and a blocked send. Callers must bracket their use with enter() and leave(),
 * because destruction waits for that count to reach zero.
 */
#include "port.h"

#include "uart.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <string>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace uart {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds one whole send from the moment it holds sendMutex_, but is looked at only when the device
// would block.
constexpr auto kSendTimeout = std::chrono::seconds(1);
// poll() reports these without being asked, so no events mask below names them.
constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;

} // namespace

std::uint16_t Port::open(std::uint8_t number, const char *path, const termios &settings,
                         std::unique_ptr<Port> &opened)
{
    std::unique_ptr<Port> port(new Port);
    if (const std::uint16_t result = port->device_.open(path, settings); result != UART_OK)
        return result;
    // The thread keeps the raw pointer, which stays good when ownership moves to `opened` because
    // the Port itself does not move.
    port->reader_ = std::thread([reader = port.get()] { reader->readLoop(); });
    // Named so that the reader shows in top -H and tests can see it has stopped.
    char name[] = "uart-COM?";
    // sizeof counts the final NUL, so -2 is the '?': port 5 gives "uart-COM5".
    name[sizeof name - 2] = static_cast<char>('0' + number);
    ::pthread_setname_np(port->reader_.native_handle(), name);
    opened = std::move(port);
    return UART_OK;
}

Port::~Port()
{
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    // Wakes receivers; the stop event below wakes the reader and a send that sits in poll().
    changed_.notify_all();
    stop_.signal();
    if (reader_.joinable())
        reader_.join();
    // The members may go only after the last call has left, since a woken receive still needs
    // mutex_ and a send still uses the device.
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return calls_ == 0; });
}

void Port::enter()
{
    std::lock_guard lock(mutex_);
    ++calls_;
}

void Port::leave()
{
    // Notified under the lock: once the destructor sees no calls left it
    // frees idle_, so the notification must be over by then.
    std::lock_guard lock(mutex_);
    if (--calls_ == 0 && closing_)
        idle_.notify_all();
}

std::uint16_t Port::send(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + 1);
    bytes.append(text);
    bytes.push_back(kCarriageReturn);

    std::lock_guard sending(sendMutex_);
    const auto deadline = Clock::now() + kSendTimeout;
    std::size_t written = 0;
    while (written < bytes.size()) {
        // Checked on each pass, so a loss the reader has noticed ends the send before another
        // write.
        if (lost_)
            return UART_ERR_DEVICE_LOST;
        const ssize_t n = ::write(device_.fd(), bytes.data() + written, bytes.size() - written);
        if (n >= 0) {
            // A write may take only part of the bytes; the next pass goes on from there.
            written += static_cast<std::size_t>(n);
            continue;
        }
        switch (errno) {
        case EINTR:
            break;
        case EAGAIN:
            if (const std::uint16_t result = waitWritable(deadline); result != UART_OK)
                return result;
            break;
        case EIO:
            return UART_ERR_DEVICE_LOST;
        default:
            return UART_ERR_IO;
        }
    }
    return UART_OK;
}

std::uint16_t Port::waitWritable(Clock::time_point deadline)
{
    for (;;) {
        // Rounded up: 0.4 ms left polls for 1 ms, where truncation would give 0 and end the wait
        // early. A poll that times out leaves both revents at 0 and comes back here for the
        // verdict.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return UART_ERR_IO;
        std::array<pollfd, 2> fds{{{device_.fd(), POLLOUT, 0}, {stop_.fd(), POLLIN, 0}}};
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return UART_ERR_IO;
        if (fds[1].revents != 0)
            return UART_ERR_NOT_OPEN;
        // Tested before POLLOUT, so a device that reports both counts as gone.
        if (fds[0].revents & kGone)
            return UART_ERR_DEVICE_LOST;
        if (fds[0].revents & POLLOUT)
            return UART_OK;
    }
}

std::uint16_t Port::receive(char *buffer, std::uint16_t waitMs, std::uint16_t *length)
{
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so waitMs 0 still fetches a queued line and returns
    // at once without one.
    changed_.wait_for(lock, std::chrono::milliseconds(waitMs),
                      [this] { return closing_ || lost_ || !queue_.empty(); });
    if (closing_)
        return UART_ERR_NOT_OPEN;
    // Queued lines come before the loss: what arrived ahead of a hang-up can still be fetched.
    // Without a line, buffer and length stay untouched.
    if (!queue_.empty()) {
        const std::size_t size = queue_.pop(buffer);
        if (length != nullptr)
            *length = static_cast<std::uint16_t>(size);
        return UART_OK;
    }
    return lost_ ? UART_ERR_DEVICE_LOST : UART_ERR_NO_LINE;
}

std::uint32_t Port::waitingBytes()
{
    std::lock_guard lock(mutex_);
    return queue_.waitingBytes();
}

std::uint32_t Port::droppedLines()
{
    std::lock_guard lock(mutex_);
    return queue_.droppedLines();
}

void Port::readLoop()
{
    // Blocks until bytes arrive or Close_Com stops it: no periodic wake-ups.
    std::array<pollfd, 2> fds{{{device_.fd(), POLLIN, 0}, {stop_.fd(), POLLIN, 0}}};
    for (;;) {
        const int ready = ::poll(fds.data(), fds.size(), -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            // It would fail again at once: give up on the device rather than spin.
            markLost();
            return;
        }
        if (fds[1].revents != 0)
            return;
        // A hung-up pty stays readable with POLLHUP for ever: stop polling it.
        if (!drain() || (fds[0].revents & kGone)) {
            // drain() has already run, so lines that came before the hang-up are queued before
            // lost_ is set.
            markLost();
            return;
        }
    }
}

bool Port::drain()
{
    std::array<char, 4096> chunk;
    for (;;) {
        const ssize_t n = ::read(device_.fd(), chunk.data(), chunk.size());
        if (n > 0) {
            store(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
            continue;
        }
        // With VMIN = VTIME = 0 an empty terminal reads as 0, not EAGAIN; a
        // hang-up shows in poll()'s events instead.
        if (n == 0 || errno == EAGAIN)
            return true;
        if (errno == EINTR)
            continue;
        return false;
    }
}

void Port::store(std::string_view bytes)
{
    bool completed = false;
    {
        std::lock_guard lock(mutex_);
        // The sink runs inside feed(), hence under mutex_, which queue_ needs.
        splitter_.feed(bytes, [&](std::string_view line) {
            queue_.push(line);
            completed = true;
        });
    }
    if (completed)
        changed_.notify_all();
}

void Port::markLost()
{
    {
        // lost_ is atomic, yet set under the lock: otherwise a receive could test it, miss the
        // change and then sleep through the notification.
        std::lock_guard lock(mutex_);
        lost_ = true;
    }
    changed_.notify_all();
}

} // namespace uart
