/*
 * Sorts one host line into a Verdict. Empty and overlong lines are settled first; a leading t, T,
 * e or E then sends the line to the CAN text reader and an exact length check, and anything else
 * must equal one of the fixed commands.
 */
#include "host_line.h"

#include <algorithm>

#include "can_text.h"

namespace vadapter {
namespace {

using cantester::ReadResult;
using cantester::TCANMessage;

constexpr std::array<std::string_view, 11> kCommands = {
    "O", "C", "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8",
};

// The reader tolerates trailing characters and data length codes above 8;
// a message to put on the bus must have neither.
bool isSendableMessage(std::string_view line) noexcept {
    TCANMessage msg;
    if (cantester::readCANText(line, msg) != ReadResult::Message) return false;
    if (msg.DLC > 8) return false;
    // Letter, identifier and DLC digit take 1 + 3 + 1 or 1 + 8 + 1 characters, and each data byte
    // two more. So t1231 needs 7 characters and fails with 5, while the remote frame T1238 is
    // complete at 5, as it has a DLC but no data.
    const std::size_t header = msg.Mode != 0 ? 10 : 5;
    const std::size_t data = msg.RTR != 0 ? 0 : 2 * static_cast<std::size_t>(msg.DLC);
    return line.size() == header + data;
}

}  // namespace

Verdict classifyHostLine(std::string_view line) noexcept {
    if (line.empty()) return Verdict::Empty;
    // HostLineReader keeps one character more than the limit, so an overlong line still arrives
    // long enough to be caught here.
    if (line.size() > kMaxHostLine) return Verdict::TooLong;
    switch (line[0]) {
    case 't':
    case 'T':
    case 'e':
    case 'E':
        return isSendableMessage(line) ? Verdict::Message : Verdict::BadMessage;
    default:
        break;
    }
    const bool known = std::find(kCommands.begin(), kCommands.end(), line) != kCommands.end();
    return known ? Verdict::Command : Verdict::UnknownCommand;
}

std::string_view summaryKey(Verdict verdict) noexcept {
    switch (verdict) {
    case Verdict::Message: return "accepted_messages";
    case Verdict::Command: return "accepted_commands";
    case Verdict::Empty: return "errors_empty";
    case Verdict::UnknownCommand: return "errors_unknown_command";
    case Verdict::BadMessage: return "errors_bad_message";
    case Verdict::TooLong: return "errors_too_long";
    }
    return "";
}

}  // namespace vadapter
