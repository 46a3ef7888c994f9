// Feeds arbitrary bytes to the message reader and checks what it promises:
// it reads only the text, sets only the entries a message carries, keeps
// its values in range, and a message it decodes writes back to the same text.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "can_text.h"

using cantester::ReadResult;
using cantester::TCANMessage;

namespace {

constexpr int32_t kUntouched = -7777;

void check(bool holds) {
    if (!holds) std::abort();
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // An exact-size heap copy: a read one past the text is a heap overflow.
    const auto buffer = std::make_unique<char[]>(size);
    std::memcpy(buffer.get(), data, size);
    const std::string_view text(buffer.get(), size);

    TCANMessage msg;
    msg.Mode = msg.RTR = msg.DLC = kUntouched;
    msg.ID = 0xDEADBEEF;
    std::fill(std::begin(msg.Data), std::end(msg.Data), kUntouched);
    const TCANMessage before = msg;

    if (cantester::readCANText(text, msg) != ReadResult::Message) {
        check(msg == before);
        return 0;
    }
    check(msg.Mode == 0 || msg.Mode == 1);
    check(msg.RTR == 0 || msg.RTR == 1);
    check(msg.DLC >= 0 && msg.DLC <= 15);
    check(msg.Mode == 1 || msg.ID <= 0xFFF);
    const int32_t carried = msg.RTR != 0 ? 0 : std::min(msg.DLC, 8);
    for (int32_t i = 0; i < 8; ++i) {
        check(i < carried ? msg.Data[i] >= 0 && msg.Data[i] <= 255 : msg.Data[i] == kUntouched);
    }

    const bool writable = msg.DLC <= 8 && msg.ID <= (msg.Mode != 0 ? 0x1FFFFFFFu : 0x7FFu);
    if (writable) {
        char written[cantester::kMaxCANText];
        const std::string_view rewritten(written, cantester::writeCANText(msg, written));
        // The writer spells what was read, only in upper case.
        check(rewritten.size() <= text.size() && rewritten[0] == text[0]);
        check(sameIgnoringCase(rewritten, text.substr(0, rewritten.size())));
        TCANMessage back = msg;
        check(cantester::readCANText(rewritten, back) == ReadResult::Message && back == msg);
    }
    return 0;
}
