// What the adapter makes of one line from the host.
//
//   t1230, T1238, e00000123100, E1FFFFFFF0   Message: a CAN message to send (DLC 0-8,
//                                            exactly as long as its letter and DLC say)
//   O, C, S0 .. S8                           Command: open, close, bit rate; no reply
//   (empty)                                  Empty
//   t1231, t1230AA, t12G0, T1239             BadMessage
//   V, S9, x1230                             UnknownCommand
//   more than kMaxHostLine characters        TooLong
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vadapter {

inline constexpr std::size_t kMaxHostLine = 100;

enum class Verdict { Message, Command, Empty, UnknownCommand, BadMessage, TooLong };
inline constexpr std::size_t kVerdicts = 6;

Verdict classifyHostLine(std::string_view line) noexcept;

// The counter's name in the summary.
std::string_view summaryKey(Verdict verdict) noexcept;

inline constexpr std::array<Verdict, kVerdicts> kAllVerdicts = {
    Verdict::Message,        Verdict::Command,    Verdict::Empty,
    Verdict::UnknownCommand, Verdict::BadMessage, Verdict::TooLong,
};

}  // namespace vadapter
