#include "receive_pass.h"

#include <cstring>
#include <string_view>

#include "link.h"

namespace cantester {
namespace {

constexpr uint16_t kReceiveWaitMs = 10;
constexpr uint16_t kReceiveFlags = 0;

uint8_t port() noexcept { return static_cast<uint8_t>(COMSettings.Port); }

}  // namespace

bool receivePass(ReceiveState &state) {
    if (!COMOpened.load()) return false;
    if (DataSizeInCom(port()) == 0) return false;
    if (Receive_Cmd(port(), state.buffer.data(), kReceiveWaitMs, kReceiveFlags, &state.status) != 0)
        return false;
    // Only the line just written counts: what lies past its NUL is left over
    // from longer lines and must not fill its missing fields.
    const std::string_view line(state.buffer.data(),
                                strnlen(state.buffer.data(), state.buffer.size()));
    return readCANText(line, state.msg) == ReadResult::Message;
}

}  // namespace cantester
