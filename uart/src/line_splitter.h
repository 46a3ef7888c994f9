// Splits the received byte stream into the lines Receive_Cmd returns.
// Pure: no I/O, no locks; one splitter per port, fed only by its reader.
#ifndef UART_LINE_SPLITTER_H
#define UART_LINE_SPLITTER_H

#include "uart.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace uart {

inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr char kBell = '\a';

// Rules, byte by byte:
//   CR or LF ends the line being built; an empty line is not a line.
//   BEL ends the line being built (if any) and is then a line "\a" of its own.
//   NUL is dropped: a break or a plug-in glitch reads as one, and dropping it
//   keeps strlen() of a returned line equal to its length.
//   Past UART_LINE_MAX characters the rest of the line is dropped up to its end.
// Lines come out only when they end, so any chunking of the same bytes gives
// the same lines.
class LineSplitter {
public:
    using LineSink = std::function<void(std::string_view line)>;

    // Calls `sink` once per line completed by `bytes`, in order. The view is
    // valid only during the call.
    void feed(std::string_view bytes, const LineSink &sink);

    // Characters of the unfinished line held for the next feed.
    std::size_t pendingSize() const { return length_; }
    // Bytes that belong to no line: NULs and the cut-off rest of long lines.
    std::uint64_t discardedBytes() const { return discarded_; }

private:
    void endLine(const LineSink &sink);

    std::array<char, UART_LINE_MAX> line_{};
    std::size_t length_ = 0;
    std::uint64_t discarded_ = 0;
};

} // namespace uart

#endif
