#include "row_cells.h"

#include "fields.h"

namespace cantester {
namespace {

// "%2X": padded on the left with a space, not a zero.
std::string dataCell(int32_t value) {
    std::string text = writeHex(static_cast<uint32_t>(value), 1);
    if (text.size() < 2) text.insert(0, 1, ' ');
    return text;
}

}  // namespace

std::string cellText(int32_t number, const TCANMessage &msg, int column) {
    switch (column) {
    case 0: return std::to_string(number);
    case 1: return msg.Mode == 1 ? "29-Bit" : "11-Bit";
    case 2: return writeHex(msg.ID, 0);
    case 3: return msg.RTR == 1 ? "Y" : "N";
    case 4: return std::to_string(msg.DLC);
    default: break;
    }
    const int position = column - kFirstDataColumn;
    // Data holds 8 entries: a data frame's DLC above 8 shows those 8 only.
    if (msg.RTR == 1 || position < 0 || position >= 8 || position >= msg.DLC) return {};
    return dataCell(msg.Data[position]);
}

}  // namespace cantester
