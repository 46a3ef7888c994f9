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
    uint32_t ID = 0;      // as read: up to 0xFFF / 0xFFFFFFFF, not checked
    int32_t RTR = 0;      // 0: data frame, 1: remote frame
    int32_t DLC = 0;      // as read: 0-15
    int32_t Data[8] = {}; // entry i meaningful only in a data frame, i < min(DLC, 8)

    friend bool operator==(const TCANMessage &, const TCANMessage &) = default;
};

enum class ReadResult {
    Message,     // msg was set
    NotAMessage, // first character is none of t, T, e, E (or the text is empty)
    TooShort,    // the text ends before a position its letter and DLC call for
    BadField,    // a byte that is not a hex digit (NUL included) at a position read
};

// Decodes `text` (the received line, without terminator). On Message, sets
// Mode, ID, RTR and DLC, and for a data frame Data[0 .. min(DLC, 8) - 1]; other
// entries of Data keep their values. On any other result msg is untouched.
//
// The letter is compared case-sensitively; hex digits may be of either case,
// the DLC digit included (A-F read as 10-15). A data frame with DLC 9-15 keeps
// that DLC and reads 8 bytes, as CAN carries eight there. A remote frame reads
// no data whatever follows its DLC. Characters after the last position read
// are ignored.
//
// A short text is never decoded from what it has: the identifier and DLC must
// be there (the letter alone is TooShort), then the DLC tells how long a data
// frame must be; a DLC that is not a hex digit is BadField, as it cannot tell.
// Only when every position is present are the fields converted. No allocation,
// no exception: the receive path calls this once per line.
//   readCANText("", m) == NotAMessage       readCANText("r123", m) == NotAMessage
//   readCANText("t123", m) == TooShort      readCANText("t12321", m) == TooShort
//   readCANText("t 230", m) == BadField     readCANText("t1231G0", m) == BadField
//   readCANText("t1231AAjunk", m) == Message, one byte 0xAA
ReadResult readCANText(std::string_view text, TCANMessage &msg) noexcept;

// Longest text the writer produces: "e" + 8 + 1 + 16.
inline constexpr std::size_t kMaxCANText = 26;

// Writes the well-formed text of msg into out (kMaxCANText bytes, no NUL) and
// returns its length: the letter (a non-zero Mode or RTR counts as 1), the
// identifier as 3 or 8 upper-case hex digits capped at 0x7FF / 0x1FFFFFFF, the
// DLC as one digit brought into 0-8, and for a data frame the low byte of each
// of the first DLC entries of Data as 2 upper-case hex digits. A remote frame
// ends at its DLC. So every result reads back as a message.
//   {Mode 0, ID 0x5, RTR 0, DLC 1, Data {0x0A}} -> "t00510A"
//   {Mode 1, ID 0x123, RTR 1, DLC 0}            -> "E000001230"
std::size_t writeCANText(const TCANMessage &msg, char *out) noexcept;
std::string writeCANText(const TCANMessage &msg);

}  // namespace cantester
