// The texts of a row of the traffic list, free of any widget.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "can_text.h"

namespace cantester {

inline constexpr std::array<std::string_view, 13> kColumnTitles{
    "No.", "Mode", "ID", "RTR", "DLen", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
inline constexpr int kColumnCount = static_cast<int>(kColumnTitles.size());
inline constexpr int kFirstDataColumn = 5;

// Text of cell `column` in the row numbered `number` for `msg`; empty where
// the row has no cell (a remote frame's data, positions from DLC on).
//   No. "%d"; Mode "29-Bit" / "11-Bit"; ID "%X" unsigned; RTR "Y" / "N";
//   DLen "%d"; data "%2X" (a byte of 15 or less is a space and one digit)
std::string cellText(int32_t number, const TCANMessage &msg, int column);

}  // namespace cantester
