// The adapter's one-line text form of a CAN message, both ways.
//
//   letter  frame                    identifier       DLC      data byte i (from 0)
//   t       11-bit data              pos 2-4 (3 hex)  pos 5    pos 6+2i, 7+2i
//   T       11-bit remote            pos 2-4          pos 5    none
//   e       29-bit data              pos 2-9 (8 hex)  pos 10   pos 11+2i, 12+2i
//   E       29-bit remote            pos 2-9          pos 10   none
//
//   t7FF0         11-bit data, id 0x7FF, no data
//   t12321122     11-bit data, id 0x123, bytes 0x11 0x22
//   T1238         11-bit remote, id 0x123, DLC 8
//   e00000123100  29-bit data, id 0x123, one byte 0x00
//   E1FFFFFFF0    29-bit remote, id 0x1FFFFFFF, DLC 0
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cantester {

struct TCANMessage {
    int32_t Mode = 0;     // 0: 11-bit identifier, 1: 29-bit
    uint32_t ID = 0;
    int32_t RTR = 0;      // 0: data frame, 1: remote frame
    int32_t DLC = 0;      // as read: 0-15
    int32_t Data[8] = {}; // entry i meaningful only in a data frame, i < min(DLC, 8)

    friend bool operator==(const TCANMessage &, const TCANMessage &) = default;
};

enum class ReadResult {
    Message,     // msg was set
    NotAMessage, // first character is none of t, T, e, E (or the text is empty)
    TooShort,    // the text ends before a position its letter and DLC call for
    BadField,    // a character that is not a hex digit at a position read
};

// Decodes `text` (the received line, without terminator). On Message, sets
// Mode, ID, RTR and DLC, and for a data frame Data[0 .. min(DLC, 8) - 1]; other
// entries of Data keep their values. On any other result msg is untouched.
// A data frame with DLC 9-15 needs (and reads) 8 bytes. Characters after the
// last position read are ignored.
ReadResult readCANText(std::string_view text, TCANMessage &msg) noexcept;

// Longest text the writer produces: "e" + 8 + 1 + 16.
inline constexpr std::size_t kMaxCANText = 26;

// Writes the well-formed text of msg into out (kMaxCANText bytes, no NUL) and
// returns its length. The identifier is capped at 0x7FF / 0x1FFFFFFF and the
// DLC at 8, so every result reads back as a message.
std::size_t writeCANText(const TCANMessage &msg, char *out) noexcept;
std::string writeCANText(const TCANMessage &msg);

}  // namespace cantester
