// Reading and writing the numeric fields of the window and of the message text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cantester {

// A field that does not convert. what() is "'<textRead>' is not a valid
// integer value", with no full stop: the error box adds it. textRead is the
// text as the operator is told it was read: "$" + the field's text for a
// hexadecimal field, the text alone for a decimal one.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view textRead);
};

// Unsigned hexadecimal of at most 32 bits: digits 0-9, A-F, a-f in any mix of
// case and nothing else (no blank, sign, "0x" or "$"); leading zeros do not
// count toward the 32 bits. Empty text, any other byte or a wider value:
// nullopt. Values from 0x80000000 up are plain large unsigned values.
//   parseHex("7FF") == 0x7FF   parseHex("00000000FFFFFFFF") == 0xFFFFFFFF
//   parseHex("") == nullopt    parseHex(" 1") == nullopt   parseHex("-1") == nullopt
//   parseHex("100000000") == nullopt   parseHex("$10") == nullopt
std::optional<uint32_t> parseHex(std::string_view text) noexcept;

// parseHex, or ConversionError for "$" + text:
//   readHex("1G") throws "'$1G' is not a valid integer value"
uint32_t readHex(std::string_view text);

// A decimal field with a one-character limit: exactly one digit 0-9, else
// ConversionError for the text itself:
//   readDecimalDigit("7") == 7   readDecimalDigit("10") throws "'10' is not a valid integer value"
int32_t readDecimalDigit(std::string_view text);

// Upper-case hex of `value`, left-padded with zeros to `minDigits`; a wider
// value takes the digits it needs.   writeHex(0x5, 3) == "005"
//   writeHex(0xABC, 2) == "ABC"   writeHex(0, 0) == "0"
std::string writeHex(uint32_t value, int minDigits);

}  // namespace cantester
