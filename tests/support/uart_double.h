// A scriptable stand-in for libuart.so: same exported functions, linked
// instead of the real library in tests. Every call is recorded; lines to
// receive and results are scripted. Thread-safe: the receive worker calls it
// from its own thread while the test scripts and inspects it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "uart.h"

namespace uart_double {

enum class Function { Open_Com, Close_Com, Send_Cmd, Receive_Cmd, DataSizeInCom, Uart_DroppedLines };

const char *name(Function function) noexcept;

struct Call {
    Function function;
    uint8_t port = 0;
    // Open_Com: baud, dataBits, parity, stopBits. Send_Cmd: flags.
    // Receive_Cmd: waitMs, flags.
    std::vector<uint32_t> args;
    std::string text;  // Send_Cmd: the text sent. Receive_Cmd: the line handed out.
    uint32_t result = 0;
};

// Forgets calls, lines, scripted results and the hook.
void reset();

std::vector<Call> calls();
std::vector<Call> callsOf(Function function);

// Results of the calls that return one; all UART_OK by default.
void setOpenResult(uint16_t result);
void setCloseResult(uint16_t result);
void setSendResult(uint16_t result);

// Lines for Receive_Cmd, oldest first. DataSizeInCom reports their bytes (at
// least 1 per line) unless a count is scripted.
void pushLine(std::string line);
std::size_t linesWaiting();
// What DataSizeInCom returns from now on, whatever is queued; nullopt restores
// the queue's count.
void setDataSize(std::optional<uint32_t> count);
// Receive_Cmd returns this without touching the buffer or popping a line;
// UART_OK restores normal delivery (an empty queue then gives UART_ERR_NO_LINE).
void setReceiveResult(uint16_t result);

// Called (outside the double's lock) at the end of every recorded call, with
// that call; may script further or stop a worker.
void setHook(std::function<void(const Call &)> hook);

// Waits until `done(calls())` holds or `timeout` passes; true if it held.
bool waitFor(const std::function<bool(const std::vector<Call> &)> &done,
             std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace uart_double
