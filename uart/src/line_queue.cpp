/*
 * Holds lines in a ring of fixed slots. push() fills the slot behind the newest line and pop()
 * empties the oldest, and both keep the byte count in step with the stored lengths.
 */
#include "line_queue.h"

#include <algorithm>
#include <cstring>

namespace uart {

LineQueue::LineQueue()
    : ring_(UART_QUEUE_LINES)
{
}

void LineQueue::push(std::string_view line)
{
    if (count_ == ring_.size()) {
        ++droppedLines_;
        return;
    }
    // With first_ at 4095 and two lines waiting, the next goes to slot 4097 % 4096 = 1.
    Line &slot = ring_[(first_ + count_) % ring_.size()];
    // Cutting to the slot's 100 characters also keeps the length within its 8 bits.
    const std::size_t length = std::min(line.size(), slot.text.size());
    std::memcpy(slot.text.data(), line.data(), length);
    slot.length = static_cast<std::uint8_t>(length);
    ++count_;
    waitingBytes_ += static_cast<std::uint32_t>(length);
}

std::size_t LineQueue::pop(char *buffer)
{
    const Line &slot = ring_[first_];
    std::memcpy(buffer, slot.text.data(), slot.length);
    buffer[slot.length] = '\0';
    first_ = (first_ + 1) % ring_.size();
    --count_;
    waitingBytes_ -= slot.length;
    return slot.length;
}

} // namespace uart
