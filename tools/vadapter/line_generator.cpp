/*
 * Produces the lines sent toward the host, one for each call of next. The text depends only on the
 * settings and running counters, so equal settings give equal runs. next chooses between malformed
 * and regular, each with its own index, and regular maps its index to a pattern, sequence or file
 * line.
 */
#include "line_generator.h"

#include <array>

#include "can_text.h"

namespace vadapter {
namespace {

using cantester::TCANMessage;

constexpr std::array<std::string_view, 3> kMalformed = {
    "t12X0",    // X is no hex digit
    "x1230",    // no message starts with x
    "t1238AA",  // DLC 8, one data byte
};

}  // namespace

LineGenerator::LineGenerator(Content content, std::vector<std::string> fileLines,
                             std::uint64_t malformedEvery)
    : content_(content), fileLines_(std::move(fileLines)), malformedEvery_(malformedEvery) {}

GeneratedLine LineGenerator::next() {
    ++lines_;
    if (malformedEvery_ != 0 && lines_ % malformedEvery_ == 0)
        return {std::string(malformedLine(malformedLines_++)), true};
    return {regular(regularLines_++), false};
}

std::string LineGenerator::regular(std::uint64_t index) const {
    switch (content_) {
    case Content::Pattern: return patternLine(index);
    case Content::Sequence: return sequenceLine(static_cast<std::uint32_t>(index));
    case Content::File: return fileLines_[index % fileLines_.size()];
    }
    return {};
}

std::string patternLine(std::uint64_t index) {
    TCANMessage msg;
    // The index is split like a mixed-radix number, so 36 lines in a row cover every mix of RTR,
    // Mode and DLC. Index 7 gives RTR 1, Mode 1 and DLC 1.
    msg.RTR = static_cast<int32_t>(index % 2);
    msg.Mode = static_cast<int32_t>(index / 2 % 2);
    // A multiplicative hash spreads the identifiers over the whole range.
    const auto id = static_cast<std::uint32_t>(index * 0x9E3779B1u);
    msg.ID = id & (msg.Mode != 0 ? 0x1FFFFFFFu : 0x7FFu);
    msg.DLC = static_cast<int32_t>(index / 4 % 9);
    for (int i = 0; i < 8; ++i) msg.Data[i] = static_cast<int32_t>((index + i) & 0xFF);
    return cantester::writeCANText(msg);
}

std::string sequenceLine(std::uint32_t number) {
    TCANMessage msg;
    msg.Mode = 1;
    msg.ID = kSequenceID;
    msg.DLC = 8;
    for (int i = 0; i < 4; ++i) {
        // The shifts run 24, 16, 8, 0: number 258 gives bytes 00 00 01 02, then FF FF FE FD.
        const int shift = 24 - 8 * i;
        msg.Data[i] = static_cast<int32_t>((number >> shift) & 0xFF);
        msg.Data[4 + i] = static_cast<int32_t>((~number >> shift) & 0xFF);
    }
    return cantester::writeCANText(msg);
}

std::string_view malformedLine(std::uint64_t index) {
    return kMalformed[index % kMalformed.size()];
}

}  // namespace vadapter
