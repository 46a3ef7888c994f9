// Lines on their way to the host, written as fast as the terminal takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace vadapter {

class OutputQueue {
public:
    // Queues one line: text, then its terminator (may be empty).
    void push(std::string_view text, std::string_view terminator);
    // Writes what the non-blocking fd takes now. Throws std::system_error on
    // a failure other than a full terminal.
    void writeTo(int fd);

    bool empty() const noexcept { return head_ == buffer_.size(); }
    std::size_t size() const noexcept { return buffer_.size() - head_; }
    // Lines whose last byte has been written.
    std::uint64_t linesWritten() const noexcept { return linesWritten_; }

private:
    std::string buffer_;
    std::size_t head_ = 0;            // first unwritten byte of buffer_
    std::uint64_t bytesWritten_ = 0;  // over the queue's life
    std::uint64_t bytesPushed_ = 0;
    std::deque<std::uint64_t> lineEnds_;  // in bytes pushed, of lines not fully written
    std::uint64_t linesWritten_ = 0;
};

}  // namespace vadapter
