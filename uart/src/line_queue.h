// The bounded queue of complete lines waiting for Receive_Cmd. Storage is
// taken once, so memory does not grow with the line rate. Not locked: the
// port guards it.
#ifndef UART_LINE_QUEUE_H
#define UART_LINE_QUEUE_H

#include "uart.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace uart {

class LineQueue {
public:
    LineQueue();

    // Keeps `line` (at most UART_LINE_MAX characters), or drops it whole and
    // counts it when UART_QUEUE_LINES lines are waiting.
    void push(std::string_view line);
    bool empty() const { return count_ == 0; }
    // Moves the oldest line into `buffer` followed by a NUL; returns its
    // length. Only when not empty.
    std::size_t pop(char *buffer);

    std::uint32_t waitingBytes() const { return waitingBytes_; }
    std::uint32_t droppedLines() const { return droppedLines_; }

private:
    struct Line {
        std::uint8_t length;
        std::array<char, UART_LINE_MAX> text;
    };

    std::vector<Line> ring_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::uint32_t waitingBytes_ = 0;
    std::uint32_t droppedLines_ = 0;
};

} // namespace uart

#endif
