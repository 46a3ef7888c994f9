/*
 * Converts between the adapter's text line and a CAN message. Reading settles the layout from the
 * letter and then the DLC digit, checks the length, and decodes into locals that reach the message
 * only when every digit proved valid. Writing brings each field into range instead of failing, so
 * the two directions are not exact mirrors: a data frame read with DLC 12 is written with DLC 8.
 */
#include "can_text.h"

#include <algorithm>

#include "hex_digit.h"

namespace cantester {

using detail::hexDigitValue;
using detail::kNotHex;
using detail::kUpperHexDigits;

namespace {

constexpr uint32_t kMaxStandardID = 0x7FF;
constexpr uint32_t kMaxExtendedID = 0x1FFFFFFF;
constexpr int32_t kMaxDataBytes = 8;

}  // namespace

ReadResult readCANText(std::string_view text, TCANMessage &msg) noexcept {
    if (text.empty()) return ReadResult::NotAMessage;
    int32_t mode = 0;
    int32_t rtr = 0;
    switch (text[0]) {
    case 't': break;
    case 'T': rtr = 1; break;
    case 'e': mode = 1; break;
    case 'E': mode = 1; rtr = 1; break;
    default: return ReadResult::NotAMessage;
    }

    // 0-based: the identifier starts right after the letter, the DLC digit
    // follows it and the data bytes follow the DLC.
    const std::size_t idDigits = mode != 0 ? 8 : 3;
    const std::size_t dlcAt = 1 + idDigits;
    // Guards the read of the DLC digit: an 11-bit frame needs at least five characters.
    if (text.size() <= dlcAt) return ReadResult::TooShort;
    const uint32_t dlc = hexDigitValue(text[dlcAt]);
    if (dlc == kNotHex) return ReadResult::BadField;
    const int32_t byteCount = rtr != 0 ? 0 : std::min(static_cast<int32_t>(dlc), kMaxDataBytes);
    const std::size_t dataAt = dlcAt + 1;
    // For "t1232" the data starts at 5 and two bytes take four digits, so nine characters are
    // needed.
    if (text.size() < dataAt + 2 * static_cast<std::size_t>(byteCount)) return ReadResult::TooShort;

    uint32_t seen = 0;  // OR of every digit value: kNotHex set if any was not a digit
    uint32_t id = 0;
    for (std::size_t i = 1; i <= idDigits; ++i) {
        const uint32_t digit = hexDigitValue(text[i]);
        seen |= digit;
        id = id << 4 | (digit & 0xF);
    }
    // Decoded aside, so a bad digit further on leaves msg.Data as it was.
    int32_t data[kMaxDataBytes] = {};
    const char *pair = text.data() + dataAt;
    for (int32_t i = 0; i < byteCount; ++i, pair += 2) {
        const uint32_t high = hexDigitValue(pair[0]);
        const uint32_t low = hexDigitValue(pair[1]);
        seen |= high | low;
        data[i] = static_cast<int32_t>((high & 0xF) << 4 | (low & 0xF));
    }
    // One test covers every digit read. It relies on kNotHex having no bit in common with the
    // values 0-15.
    if ((seen & kNotHex) != 0) return ReadResult::BadField;

    msg.Mode = mode;
    msg.ID = id;
    msg.RTR = rtr;
    msg.DLC = static_cast<int32_t>(dlc);
    std::copy_n(data, byteCount, msg.Data);
    return ReadResult::Message;
}

std::size_t writeCANText(const TCANMessage &msg, char *out) noexcept {
    const bool extended = msg.Mode != 0;
    const bool remote = msg.RTR != 0;
    char *next = out;
    *next++ = extended ? (remote ? 'E' : 'e') : (remote ? 'T' : 't');

    const uint32_t id = std::min(msg.ID, extended ? kMaxExtendedID : kMaxStandardID);
    // Starts at the top digit: shift 28 for eight digits, 8 for three.
    for (int shift = extended ? 28 : 8; shift >= 0; shift -= 4) *next++ = kUpperHexDigits[(id >> shift) & 0xF];

    const int32_t dlc = std::clamp(msg.DLC, 0, kMaxDataBytes);
    *next++ = static_cast<char>('0' + dlc);
    if (!remote) {
        for (int32_t i = 0; i < dlc; ++i) {
            // The cast and mask make a negative entry printable: -1 is written as "FF".
            const auto byte = static_cast<uint32_t>(msg.Data[i]) & 0xFF;
            *next++ = kUpperHexDigits[byte >> 4];
            *next++ = kUpperHexDigits[byte & 0xF];
        }
    }
    return static_cast<std::size_t>(next - out);
}

std::string writeCANText(const TCANMessage &msg) {
    char text[kMaxCANText];
    // The length must be passed, as the buffer has no terminating NUL.
    return std::string(text, writeCANText(msg, text));
}

}  // namespace cantester
