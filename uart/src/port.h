// One open port: the device, the reader thread that drains it into the line
// queue, and the calls that use it from other threads.
#ifndef UART_PORT_H
#define UART_PORT_H

#include "device.h"
#include "line_queue.h"
#include "line_splitter.h"
#include "wake_event.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include <termios.h>

namespace uart {

class Port {
public:
    // UART_OK and `opened` set, or a UART_ERR_* code and the device untouched.
    static std::uint16_t open(std::uint8_t number, const char *path, const termios &settings,
                              std::unique_ptr<Port> &opened);

    // Wakes every call in progress, waits for them to leave, stops the reader,
    // then gives the device back.
    ~Port();

    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;

    // Brackets each call, so that the destructor can wait the calls out.
    void enter();
    void leave();

    std::uint16_t send(std::string_view text);
    std::uint16_t receive(char *buffer, std::uint16_t waitMs, std::uint16_t *length);
    std::uint32_t waitingBytes();
    std::uint32_t droppedLines();

private:
    Port() = default;

    void readLoop();
    // False once the device has gone.
    bool drain();
    void store(std::string_view bytes);
    void markLost();
    std::uint16_t waitWritable(std::chrono::steady_clock::time_point deadline);

    Device device_;
    WakeEvent stop_;

    std::mutex mutex_;                 // guards everything below it
    std::condition_variable changed_;  // a line arrived, the device went, or closing
    std::condition_variable idle_;     // the last call left
    LineQueue queue_;
    bool closing_ = false;
    int calls_ = 0;
    std::atomic<bool> lost_ = false;   // written under mutex_, read also without it

    std::mutex sendMutex_;             // keeps one command's bytes together
    LineSplitter splitter_;            // the reader's alone
    std::thread reader_;
};

} // namespace uart

#endif
