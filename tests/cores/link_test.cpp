/*
 * Checks the lookups that turn a combo box index into a port setting, their default items and the
 * start values of the settings. One table describes the five lookups and three of the tests loop
 * over it, so a changed item or value has to be changed there too. The remaining tests compare
 * item captions with values and look at the link's start state.
 */
#include "link.h"

#include <gtest/gtest.h>

#include <vector>

namespace cantester {
namespace {

struct SettingTable {
    const char *name;
    int32_t (*forIndex)(int) noexcept;
    std::vector<int32_t> values;  // for indices 0, 1, ...
    // Result for an index outside the list, which need not equal the default: Baud falls back to
    // 921600 while its default item gives 115200.
    int32_t fallback;
    std::size_t items;
    int defaultIndex;
    int32_t defaultValue;
};

const SettingTable kTables[] = {
    {"Port", portForIndex, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, kPortItems.size(), kDefaultPortIndex, 1},
    {"Baud", baudForIndex, {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600}, 921600,
     kBaudItems.size(), kDefaultBaudIndex, 115200},
    {"DataBits", dataBitsForIndex, {5, 6, 7, 8}, 8, kDataBitsItems.size(), kDefaultDataBitsIndex, 8},
    {"Parity", parityForIndex, {0, 1, 2}, 0, kParityItems.size(), kDefaultParityIndex, 0},
    {"StopBits", stopBitsForIndex, {0, 1, 2}, 0, kStopBitsItems.size(), kDefaultStopBitsIndex, 0},
};

TEST(SettingTables, EachListedIndexGivesItsValue) {
    for (const SettingTable &table : kTables) {
        SCOPED_TRACE(table.name);
        // Checked before the loop so that a combo item added without a value here stops the test.
        ASSERT_EQ(table.values.size(), table.items) << "one value per combo item";
        for (std::size_t i = 0; i < table.values.size(); ++i)
            EXPECT_EQ(table.forIndex(static_cast<int>(i)), table.values[i]) << "index " << i;
    }
}

TEST(SettingTables, UnlistedIndexGivesTheLastColumn) {
    for (const SettingTable &table : kTables) {
        SCOPED_TRACE(table.name);
        // Probes just past the edges as well as far out: Parity has three values, so 3 and 4 are
        // tried along with -1 and -2.
        const int past = static_cast<int>(table.values.size());
        for (const int index : {-1, -2, past, past + 1, 1 << 30, -(1 << 30)})
            EXPECT_EQ(table.forIndex(index), table.fallback) << "index " << index;
    }
}

TEST(SettingTables, DefaultItemsGiveTheDefaultSettings) {
    const TCOMSettings defaults;
    // Same order as kTables, since both are read with the one index t.
    const int32_t fields[] = {defaults.Port, defaults.Baud, defaults.DataBits, defaults.Parity,
                              defaults.StopBits};
    for (std::size_t t = 0; t < std::size(kTables); ++t) {
        SCOPED_TRACE(kTables[t].name);
        EXPECT_EQ(kTables[t].forIndex(kTables[t].defaultIndex), kTables[t].defaultValue);
        EXPECT_EQ(fields[t], kTables[t].defaultValue);
    }
}

TEST(SettingTables, ItemsReadAsTheirValues) {
    for (std::size_t i = 0; i < kPortItems.size(); ++i)
        EXPECT_EQ(kPortItems[i], "COM" + std::to_string(portForIndex(static_cast<int>(i))));
    for (std::size_t i = 0; i < kBaudItems.size(); ++i)
        EXPECT_EQ(kBaudItems[i], std::to_string(baudForIndex(static_cast<int>(i))));
    for (std::size_t i = 0; i < kDataBitsItems.size(); ++i)
        EXPECT_EQ(kDataBitsItems[i], std::to_string(dataBitsForIndex(static_cast<int>(i))));
}

TEST(LinkState, ClosedAtStart) {
    EXPECT_FALSE(COMOpened.load());
}

}  // namespace
}  // namespace cantester
