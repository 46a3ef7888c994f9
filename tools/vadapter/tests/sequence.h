// Reading the sequence number back from a generated line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vadapter_test {

// The number a --sequence line carries, or nullopt if the line is not one
// (or its complement bytes do not match: a torn or spliced line).
std::optional<std::uint32_t> sequenceNumber(const std::string &line);

}  // namespace vadapter_test
