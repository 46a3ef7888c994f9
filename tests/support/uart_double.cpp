/*
 * Replaces the exported serial functions with ones that only read and write one shared,
 * mutex-guarded state. A test scripts results, lines and a hook through the setters. Each exported
 * function builds a Call, picks its result under the lock where one can be scripted, and hands it
 * to record(), which stores it, wakes waitFor() and runs the hook before the result goes back to
 * the caller. Picking and recording are two separate locked steps, so other threads may get in
 * between them.
 */
#include "uart_double.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

namespace uart_double {
namespace {

// Every member but the mutex and the condition variable is read and written with mutex held. The
// mutex is not recursive, so a function that holds it must not call another one here that locks
// it.
struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Call> calls;
    std::deque<std::string> lines;
    std::optional<uint32_t> dataSize;
    uint16_t openResult = UART_OK;
    uint16_t closeResult = UART_OK;
    uint16_t sendResult = UART_OK;
    uint16_t receiveResult = UART_OK;
    std::function<void(const Call &)> hook;
};

// The static local is built on first use, and the language makes that happen once even if two
// threads arrive together.
State &state() {
    static State s;
    return s;
}

// Records under the lock, then runs the hook without it so the hook may call
// back into the double.
template <typename Result>
Result record(Call call) {
    State &s = state();
    std::function<void(const Call &)> hook;
    {
        std::lock_guard lock(s.mutex);
        s.calls.push_back(call);
        // A copy is run, not s.hook itself: the hook may call setHook() or reset(), which would
        // destroy the function object while it is executing.
        hook = s.hook;
    }
    // Waiters are woken before the hook runs, so waitFor() can return for a call whose hook has
    // not finished, or not yet begun.
    s.changed.notify_all();
    if (hook)
        hook(call);
    return static_cast<Result>(call.result);
}

// An empty line counts as 1 so that a queue holding only empty lines does not look empty: "" and
// "t7FF0" give 1 + 5 = 6. The caller must hold the lock, as the deque is read in place.
uint32_t queuedBytes(const std::deque<std::string> &lines) {
    uint32_t bytes = 0;
    for (const std::string &line : lines)
        bytes += line.empty() ? 1u : static_cast<uint32_t>(line.size());
    return bytes;
}

}  // namespace

const char *name(Function function) noexcept {
    switch (function) {
    case Function::Open_Com: return "Open_Com";
    case Function::Close_Com: return "Close_Com";
    case Function::Send_Cmd: return "Send_Cmd";
    case Function::Receive_Cmd: return "Receive_Cmd";
    case Function::DataSizeInCom: return "DataSizeInCom";
    case Function::Uart_DroppedLines: return "Uart_DroppedLines";
    }
    return "?";
}

void reset() {
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
    s.lines.clear();
    s.dataSize.reset();
    s.openResult = s.closeResult = s.sendResult = s.receiveResult = UART_OK;
    s.hook = nullptr;
}

std::vector<Call> calls() {
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

// calls() hands out a copy, which the loop keeps alive to its end, so its elements can be moved
// from without touching the recorded ones.
std::vector<Call> callsOf(Function function) {
    std::vector<Call> matching;
    for (Call &call : calls())
        if (call.function == function)
            matching.push_back(std::move(call));
    return matching;
}

void setOpenResult(uint16_t result) {
    std::lock_guard lock(state().mutex);
    state().openResult = result;
}

void setCloseResult(uint16_t result) {
    std::lock_guard lock(state().mutex);
    state().closeResult = result;
}

void setSendResult(uint16_t result) {
    std::lock_guard lock(state().mutex);
    state().sendResult = result;
}

void pushLine(std::string line) {
    std::lock_guard lock(state().mutex);
    state().lines.push_back(std::move(line));
}

std::size_t linesWaiting() {
    std::lock_guard lock(state().mutex);
    return state().lines.size();
}

void setDataSize(std::optional<uint32_t> count) {
    std::lock_guard lock(state().mutex);
    state().dataSize = count;
}

void setReceiveResult(uint16_t result) {
    std::lock_guard lock(state().mutex);
    state().receiveResult = result;
}

void setHook(std::function<void(const Call &)> hook) {
    std::lock_guard lock(state().mutex);
    state().hook = std::move(hook);
}

bool waitFor(const std::function<bool(const std::vector<Call> &)> &done,
             std::chrono::milliseconds timeout) {
    State &s = state();
    std::unique_lock lock(s.mutex);
    // The predicate is tested before the first wait, so calls recorded earlier count. It runs with
    // the mutex held and must look only at the vector it is given; calling calls() from it would
    // lock the mutex twice.
    return s.changed.wait_for(lock, timeout, [&] { return done(s.calls); });
}

}  // namespace uart_double

using uart_double::Call;
using uart_double::Function;
using uart_double::queuedBytes;
using uart_double::record;
using uart_double::state;

extern "C" {

uint16_t Open_Com(uint8_t port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                  uint8_t stopBits) {
    Call call{Function::Open_Com, port, {baud, dataBits, parity, stopBits}, {}, 0};
    {
        std::lock_guard lock(state().mutex);
        call.result = state().openResult;
    }
    return record<uint16_t>(std::move(call));
}

uint16_t Close_Com(uint8_t port) {
    Call call{Function::Close_Com, port, {}, {}, 0};
    {
        std::lock_guard lock(state().mutex);
        call.result = state().closeResult;
    }
    return record<uint16_t>(std::move(call));
}

uint16_t Send_Cmd(uint8_t port, const char *text, uint32_t flags) {
    // A null text is recorded as an empty string and differs from a real empty one only in its
    // result, UART_ERR_BAD_ARGUMENT, which overrides the scripted one.
    Call call{Function::Send_Cmd, port, {flags}, text ? text : "", 0};
    {
        std::lock_guard lock(state().mutex);
        call.result = text ? state().sendResult : UART_ERR_BAD_ARGUMENT;
    }
    return record<uint16_t>(std::move(call));
}

uint16_t Receive_Cmd(uint8_t port, char *buffer, uint16_t waitMs, uint16_t flags,
                     uint16_t *status) {
    Call call{Function::Receive_Cmd, port, {waitMs, flags}, {}, 0};
    {
        std::lock_guard lock(state().mutex);
        auto &s = state();
        // The order matters: a null buffer or a scripted result is dealt with before the queue is
        // touched, so neither costs a line.
        if (!buffer) {
            call.result = UART_ERR_BAD_ARGUMENT;
        } else if (s.receiveResult != UART_OK) {
            call.result = s.receiveResult;
        } else if (s.lines.empty()) {
            call.result = UART_ERR_NO_LINE;
        } else {
            std::string line = std::move(s.lines.front());
            s.lines.pop_front();
            if (line.size() > UART_LINE_MAX)
                line.resize(UART_LINE_MAX);
            // Copies the terminating zero too, so the buffer must have room for UART_LINE_MAX + 1
            // characters. A longer line is cut first, its rest is lost, and status gets the length
            // after the cut.
            std::memcpy(buffer, line.c_str(), line.size() + 1);
            if (status)
                *status = static_cast<uint16_t>(line.size());
            call.text = std::move(line);
        }
    }
    return record<uint16_t>(std::move(call));
}

uint32_t DataSizeInCom(uint8_t port) {
    Call call{Function::DataSizeInCom, port, {}, {}, 0};
    {
        std::lock_guard lock(state().mutex);
        auto &s = state();
        // A scripted count of 0 still counts as scripted, because the test is whether the optional
        // holds a value.
        call.result = s.dataSize ? *s.dataSize : queuedBytes(s.lines);
    }
    return record<uint32_t>(std::move(call));
}

uint32_t Uart_DroppedLines(uint8_t port) {
    return record<uint32_t>(Call{Function::Uart_DroppedLines, port, {}, {}, 0});
}

}  // extern "C"
