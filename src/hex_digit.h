// One hexadecimal digit both ways, shared by the field and message codecs.
#pragma once

#include <array>
#include <cstdint>

namespace cantester::detail {

// The value of a non-digit: a bit no digit has, so the lookups of a whole
// field can be OR-ed together and checked once, without a branch per digit.
inline constexpr uint32_t kNotHex = 0x100;

inline constexpr std::array<uint16_t, 256> kHexDigitValue = [] {
    std::array<uint16_t, 256> values{};
    values.fill(kNotHex);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<uint16_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<uint16_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<uint16_t>(c - 'a' + 10);
    return values;
}();

// 0-15 for 0-9, A-F, a-f; kNotHex for any other byte (NUL and bytes >= 0x80 too).
inline uint32_t hexDigitValue(char c) noexcept {
    return kHexDigitValue[static_cast<unsigned char>(c)];
}

inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

}  // namespace cantester::detail
