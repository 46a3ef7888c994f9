/*
 * Holds the shared serial settings and link flag, and turns combo box indexes into setting values.
 * Each converter passes its own table and fallback to one bounds-checked lookup, so no index reads
 * outside a table.
 */
#include "link.h"

namespace cantester {

TCOMSettings COMSettings;
std::atomic<bool> COMOpened{false};

namespace {

// The value for `index`, or the table's fallback for an index it does not list.
template <std::size_t N>
int32_t lookup(const std::array<int32_t, N> &values, int index, int32_t fallback) noexcept {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return fallback;
    return values[static_cast<std::size_t>(index)];
}

}  // namespace

int32_t portForIndex(int index) noexcept {
    return lookup(std::array<int32_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}, index, 1);
}

int32_t baudForIndex(int index) noexcept {
    // The fallback is the highest rate, not the initial 115200: index 4 gives 115200, but -1 or 8
    // gives 921600.
    return lookup(std::array<int32_t, 8>{9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600},
                  index, 921600);
}

int32_t dataBitsForIndex(int index) noexcept {
    return lookup(std::array<int32_t, 4>{5, 6, 7, 8}, index, 8);
}

int32_t parityForIndex(int index) noexcept {
    return lookup(std::array<int32_t, 3>{0, 1, 2}, index, 0);
}

int32_t stopBitsForIndex(int index) noexcept {
    return lookup(std::array<int32_t, 3>{0, 1, 2}, index, 0);
}

}  // namespace cantester
