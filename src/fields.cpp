/*
 * Converts field text to numbers and back, accepting bare digits only. parseHex reports bad text
 * as nullopt; readHex builds on it and, like readDecimalDigit, throws a ConversionError that
 * quotes the text for the operator.
 */
#include "fields.h"

#include <algorithm>

#include "hex_digit.h"

namespace cantester {

using detail::hexDigitValue;
using detail::kNotHex;

namespace {

// Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on
// "'" + std::string(...) + "...".
std::string conversionMessage(std::string_view textRead) {
    constexpr std::string_view kTail = "' is not a valid integer value";
    std::string message;
    message.reserve(1 + textRead.size() + kTail.size());
    message += '\'';
    message += textRead;
    message += kTail;
    return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view textRead) : std::runtime_error(conversionMessage(textRead)) {}

std::optional<uint32_t> parseHex(std::string_view text) noexcept {
    // Without this, empty text would come out as 0.
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    for (const char c : text) {
        const uint32_t digit = hexDigitValue(c);
        // A set top nibble would be shifted out: the value needs more than 32 bits.
        if (digit == kNotHex || value > 0x0FFFFFFFu) return std::nullopt;
        // "7FF" builds up as 0x7, 0x7F, 0x7FF.
        value = value << 4 | digit;
    }
    return value;
}

uint32_t readHex(std::string_view text) {
    if (const auto value = parseHex(text)) return *value;
    // Only the message gets the "$"; parseHex saw the bare text.
    std::string shown = "$";
    shown += text;
    throw ConversionError(shown);
}

int32_t readDecimalDigit(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    throw ConversionError(text);
}

std::string writeHex(uint32_t value, int minDigits) {
    // Filled from the end, as the lowest digit comes first. Eight places hold any 32-bit value.
    char digits[8];
    int count = 0;
    do {
        digits[7 - count++] = detail::kUpperHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // For 0x5 with minDigits 3, count is 1 and two zeros go in front. The max keeps a wider value
    // from giving a negative length.
    std::string text(static_cast<std::size_t>(std::max(minDigits - count, 0)), '0');
    text.append(digits + 8 - count, static_cast<std::size_t>(count));
    return text;
}

}  // namespace cantester
