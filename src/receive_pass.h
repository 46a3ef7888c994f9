// One pass of the receive worker, without its sleep: Qt-free so that every
// branch is tested without a thread.
#pragma once

#include <array>
#include <cstdint>

#include "can_text.h"
#include "uart.h"

namespace cantester {

// What the worker keeps for one run: made when it starts, reused every pass.
struct ReceiveState {
    std::array<char, UART_LINE_MAX + 1> buffer{};  // one line and its NUL
    uint16_t status = 0;
    TCANMessage msg{};
};

// If COMOpened, asks DataSizeInCom for COMSettings.Port and, on a non-zero
// count, fetches at most one line with Receive_Cmd(port, buffer, 10, 0,
// &status). True when that line decoded into state.msg. A line that is no
// message, too short for its fields or holds a bad field gives false.
bool receivePass(ReceiveState &state);

}  // namespace cantester
