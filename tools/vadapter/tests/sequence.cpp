/*
 * Recovers the number by parsing the line as a CAN message, checking its fixed fields, and
 * comparing the two halves of its data.
 */
#include "sequence.h"

#include "can_text.h"

namespace vadapter_test {

std::optional<std::uint32_t> sequenceNumber(const std::string &line) {
    cantester::TCANMessage msg;
    if (cantester::readCANText(line, msg) != cantester::ReadResult::Message) return std::nullopt;
    // 26 characters are the 'e', eight ID digits, one length digit and sixteen data digits, so a
    // line with anything appended is refused.
    if (line.size() != 26 || msg.Mode != 1 || msg.RTR != 0 || msg.ID != 0x100 || msg.DLC != 8)
        return std::nullopt;
    std::uint32_t number = 0;
    std::uint32_t complement = 0;
    for (int i = 0; i < 4; ++i) {
        // The most significant byte comes first.
        number = number << 8 | static_cast<std::uint32_t>(msg.Data[i]);
        complement = complement << 8 | static_cast<std::uint32_t>(msg.Data[4 + i]);
    }
    if (complement != ~number) return std::nullopt;
    return number;
}

}  // namespace vadapter_test
