#include "output_queue.h"

#include <cerrno>

#include "file_descriptor.h"

namespace vadapter {
namespace {

// Written bytes are dropped from the front once there are this many, so a
// queue that never runs empty does not grow.
constexpr std::size_t kCompactAt = 16384;

}  // namespace

void OutputQueue::push(std::string_view text, std::string_view terminator) {
    buffer_.append(text).append(terminator);
    bytesPushed_ += text.size() + terminator.size();
    lineEnds_.push_back(bytesPushed_);
}

void OutputQueue::writeTo(int fd) {
    while (!empty()) {
        const ssize_t n = ::write(fd, buffer_.data() + head_, size());
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) break;
            throwLastError("write to the terminal");
        }
        head_ += static_cast<std::size_t>(n);
        bytesWritten_ += static_cast<std::uint64_t>(n);
        while (!lineEnds_.empty() && lineEnds_.front() <= bytesWritten_) {
            lineEnds_.pop_front();
            ++linesWritten_;
        }
    }
    if (empty()) {
        buffer_.clear();
        head_ = 0;
    } else if (head_ >= kCompactAt) {
        buffer_.erase(0, head_);
        head_ = 0;
    }
}

}  // namespace vadapter
