/*
 * Runs each received byte through one switch that grows a fixed buffer, hands it to the sink or
 * counts a discard, keeping the unfinished line between calls.
 */
#include "line_splitter.h"

namespace uart {

void LineSplitter::feed(std::string_view bytes, const LineSink &sink)
{
    for (const char byte : bytes) {
        switch (byte) {
        case kCarriageReturn:
        case kLineFeed:
            endLine(sink);
            break;
        case kBell:
            endLine(sink);
            sink(std::string_view(&kBell, 1));
            break;
        case '\0':
            ++discarded_;
            break;
        default:
            if (length_ < line_.size())
                line_[length_++] = byte;
            else
                ++discarded_;
            break;
        }
    }
}

void LineSplitter::endLine(const LineSink &sink)
{
    // After CRLF the LF finds length 0 here, so the pair ends one line.
    if (length_ == 0)
        return;
    sink(std::string_view(line_.data(), length_));
    length_ = 0;
}

} // namespace uart
