// The lines vadapter generates toward the host.
//
// Regular lines are one of:
//   pattern   t, T, e, E in turn, every DLC from 0 to 8, changing identifiers and data
//   sequence  e000001008SSSSSSSSCCCCCCCC: 29-bit data frame, identifier 0x100, DLC 8,
//             bytes 0-3 the sequence number (from 0, most significant byte first),
//             bytes 4-7 its bitwise complement, so a torn or spliced line shows
//   file      the lines of a file, in order, from the top again after the last
// With malformedEvery K, the K-th, 2K-th, ... lines are malformed instead, in
// turn a bad hex digit, an unknown letter and a message cut short; the regular
// lines go on between them with no gap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vadapter {

inline constexpr std::uint32_t kSequenceID = 0x100;

struct GeneratedLine {
    std::string text;  // without terminator
    bool malformed = false;
};

class LineGenerator {
public:
    enum class Content { Pattern, Sequence, File };

    // fileLines: the lines for Content::File, at least one.
    LineGenerator(Content content, std::vector<std::string> fileLines,
                  std::uint64_t malformedEvery);

    GeneratedLine next();

private:
    std::string regular(std::uint64_t index) const;

    Content content_;
    std::vector<std::string> fileLines_;
    std::uint64_t malformedEvery_;  // 0: none
    std::uint64_t lines_ = 0;
    std::uint64_t regularLines_ = 0;
    std::uint64_t malformedLines_ = 0;
};

std::string patternLine(std::uint64_t index);
std::string sequenceLine(std::uint32_t number);
std::string_view malformedLine(std::uint64_t index);

}  // namespace vadapter
