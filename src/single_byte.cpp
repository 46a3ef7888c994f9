#include "single_byte.h"

namespace cantester {
namespace {

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence that `lead` opens; 1 for a byte that opens none.
std::size_t sequenceLength(unsigned char lead) noexcept {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

[[noreturn]] void refuse(std::string_view character) {
    if (character == std::string_view("\0", 1))
        throw UnsendableText("SendEdit holds a NUL character, which would end the text sent");
    throw UnsendableText("SendEdit holds a character that is not single-byte (Latin-1): '" +
                         std::string(character) + "'");
}

}  // namespace

std::string singleByteText(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0x01 && lead <= 0x7F) {
            bytes.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // C2 and C3 open exactly the characters U+0080 to U+00FF.
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size() &&
            isContinuation(static_cast<unsigned char>(utf8[i + 1]))) {
            const auto low = static_cast<unsigned char>(utf8[i + 1]) & 0x3F;
            bytes.push_back(static_cast<char>((lead & 0x03) << 6 | low));
            i += 2;
            continue;
        }
        // Name the whole offending character, as far as it is well-formed.
        std::size_t end = i + 1;
        const std::size_t length = sequenceLength(lead);
        while (end < utf8.size() && end - i < length &&
               isContinuation(static_cast<unsigned char>(utf8[end])))
            ++end;
        refuse(utf8.substr(i, end - i));
    }
    return bytes;
}

}  // namespace cantester
