/*
 * Checks the text of the cells in the message list, calling cellText with a row number, a message
 * and a column. Each case states its row in full, so empty cells are checked as strictly as filled
 * ones.
 */
#include "row_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace cantester {
namespace {

// Builds a message in one expression for the table below. The copy loop has no bound of its own,
// so data must not hold more bytes than msg.Data has entries.
TCANMessage message(int32_t mode, uint32_t id, int32_t rtr, int32_t dlc,
                    std::vector<int32_t> data = {}) {
    TCANMessage msg;
    msg.Mode = mode;
    msg.ID = id;
    msg.RTR = rtr;
    msg.DLC = dlc;
    for (std::size_t i = 0; i < data.size(); ++i) msg.Data[i] = data[i];
    return msg;
}

// Bytes that a remote frame or positions past DLC must not show.
const std::vector<int32_t> kStaleData = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

struct RowCase {
    const char *name;
    int32_t number;
    TCANMessage msg;
    std::vector<std::string> cells;  // all 13 columns
};

// The columns are row number, frame type, identifier, remote flag, DLC and eight data bytes. A
// byte takes two places, so 0x0A reads " A" and 0x10 reads "10", while the identifier is not
// padded. DLC is shown as received even above 8: a data frame with 15 shows "15" and the 8 bytes
// there are. kStaleData has to be defined above, as the rows copy it while they are initialised.
const RowCase kRows[] = {
    {"first row, DLC 0", 0, message(0, 0x7FF, 0, 0, kStaleData),
     {"0", "11-Bit", "7FF", "N", "0", "", "", "", "", "", "", "", ""}},
    {"bytes up to 15 padded with a space", 7, message(0, 0x123, 0, 4, {0x00, 0x0A, 0x0F, 0x10}),
     {"7", "11-Bit", "123", "N", "4", " 0", " A", " F", "10", "", "", "", ""}},
    {"two-digit bytes in upper case, all eight", 499,
     message(0, 0x1, 0, 8, {0xAB, 0xff, 0x7F, 0x80, 0xC3, 0x99, 0x5A, 0xE0}),
     {"499", "11-Bit", "1", "N", "8", "AB", "FF", "7F", "80", "C3", "99", "5A", "E0"}},
    {"identifier without leading zeros", 1, message(1, 0x00000123, 0, 1, {0x00}),
     {"1", "29-Bit", "123", "N", "1", " 0", "", "", "", "", "", "", ""}},
    {"identifier 0", 2, message(0, 0, 0, 0), {"2", "11-Bit", "0", "N", "0", "", "", "", "", "", "", "", ""}},
    {"29-bit FFFFFFFF unsigned", 3, message(1, 0xFFFFFFFF, 0, 0),
     {"3", "29-Bit", "FFFFFFFF", "N", "0", "", "", "", "", "", "", "", ""}},
    {"11-bit identifier above 7FF as read", 4, message(0, 0xFFF, 0, 0),
     {"4", "11-Bit", "FFF", "N", "0", "", "", "", "", "", "", "", ""}},
    {"remote DLC 8 shows no data", 5, message(0, 0x123, 1, 8, kStaleData),
     {"5", "11-Bit", "123", "Y", "8", "", "", "", "", "", "", "", ""}},
    {"remote DLC 15", 6, message(1, 0xABC, 1, 15, kStaleData),
     {"6", "29-Bit", "ABC", "Y", "15", "", "", "", "", "", "", "", ""}},
    {"data frame DLC 15 shows its 8 entries", 8, message(0, 0x10, 0, 15, kStaleData),
     {"8", "11-Bit", "10", "N", "15", "11", "22", "33", "44", "55", "66", "77", "88"}},
};

TEST(RowCells, EachColumnOfTheRow) {
    for (const RowCase &row : kRows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.cells.size(), static_cast<std::size_t>(kColumnCount));
        for (int column = 0; column < kColumnCount; ++column)
            EXPECT_EQ(cellText(row.number, row.msg, column), row.cells[static_cast<std::size_t>(column)])
                << "column " << kColumnTitles[static_cast<std::size_t>(column)];
    }
}

TEST(RowCells, NoCellOutsideTheColumns) {
    // All eight bytes are set, so a blank result past the last column cannot come merely from a
    // lack of data.
    const TCANMessage msg = message(0, 0x123, 0, 8, kStaleData);
    EXPECT_EQ(cellText(0, msg, -1), "");
    EXPECT_EQ(cellText(0, msg, kColumnCount), "");
}

}  // namespace
}  // namespace cantester
