// Fuzzes the library's line splitter. The first input byte seeds how the rest
// is cut into chunks; the rest is the byte stream as the device delivers it.
// Checked: every line keeps the framing rules, every byte is accounted for,
// and the lines equal a segment-by-segment reading of the whole stream
// whatever the chunking.
#include "line_splitter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Split {
    Lines lines;
    std::size_t pending;
    std::uint64_t discarded;

    bool operator==(const Split &) const = default;
};

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_lines: %s\n", what);
        std::abort();
    }
}

template <class NextChunk>
Split split(std::string_view stream, NextChunk nextChunk)
{
    uart::LineSplitter splitter;
    Lines lines;
    while (!stream.empty()) {
        const std::size_t size = std::min(nextChunk(), stream.size());
        splitter.feed(stream.substr(0, size), [&](std::string_view line) { lines.emplace_back(line); });
        stream.remove_prefix(size);
    }
    return {lines, splitter.pendingSize(), splitter.discardedBytes()};
}

// The same rules read another way: cut at CR, LF and BEL, drop NULs, keep the
// first UART_LINE_MAX characters of each non-empty piece. The last piece has
// no end yet and gives no line.
Lines segmentwise(std::string_view stream)
{
    Lines lines;
    std::string piece;
    for (const char byte : stream) {
        if (byte == '\r' || byte == '\n' || byte == '\a') {
            if (!piece.empty())
                lines.push_back(piece.substr(0, UART_LINE_MAX));
            piece.clear();
            if (byte == '\a')
                lines.emplace_back("\a");
        } else if (byte != '\0') {
            piece += byte;
        }
    }
    return lines;
}

void checkLines(const Split &result, std::string_view stream)
{
    std::uint64_t lineBytes = 0;
    for (const std::string &line : result.lines) {
        require(!line.empty(), "empty line");
        require(line.size() <= UART_LINE_MAX, "line longer than UART_LINE_MAX");
        require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                "CR, LF or NUL inside a line");
        require(line == "\a" || line.find('\a') == std::string::npos, "BEL not alone");
        lineBytes += line.size();
    }
    require(result.pending <= UART_LINE_MAX, "unfinished line longer than UART_LINE_MAX");
    const auto terminators = std::count_if(stream.begin(), stream.end(),
                                           [](char c) { return c == '\r' || c == '\n'; });
    require(stream.size()
                == lineBytes + static_cast<std::uint64_t>(terminators) + result.discarded
                       + result.pending,
            "bytes in differ from bytes accounted for");
    require(result.lines == segmentwise(stream), "lines differ from the segment-wise reading");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view stream(reinterpret_cast<const char *>(data) + 1, size - 1);

    const Split whole = split(stream, [&] { return stream.size(); });
    checkLines(whole, stream);

    std::minstd_rand chunkSizes(data[0] + 1u);
    const Split chunked = split(stream, [&] { return std::size_t(chunkSizes() % 17 + 1); });
    require(chunked == whole, "chunked feeding gives other lines");
    const Split bytewise = split(stream, [] { return std::size_t(1); });
    require(bytewise == whole, "byte-by-byte feeding gives other lines");
    return 0;
}
