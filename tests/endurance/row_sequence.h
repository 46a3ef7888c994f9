// Reading vadapter's sequence number (--sequence) back from a listed row.
#pragma once

#include <cstdint>
#include <optional>

class QAbstractItemModel;

namespace endurance {

// The number that row `row` of the traffic list carries, or nullopt if the
// row is not a whole sequence line (another message, or torn or spliced).
std::optional<std::uint32_t> rowSequence(const QAbstractItemModel &rows, int row);

}  // namespace endurance
