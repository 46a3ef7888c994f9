// What vadapter counts, and the summary it prints at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host_line.h"

namespace vadapter {

struct Counters {
    std::uint64_t linesReceived = 0;
    std::array<std::uint64_t, kVerdicts> byVerdict{};  // indexed by Verdict
    std::uint64_t loopedBack = 0;
    std::uint64_t linesGenerated = 0;
    std::uint64_t linesMalformed = 0;  // of the generated
    std::uint64_t linesSkipped = 0;    // due by the schedule, host not ready
    std::uint64_t linesSent = 0;       // fully written: generated, looped back, error replies

    std::uint64_t &operator[](Verdict verdict) noexcept {
        return byVerdict[static_cast<std::size_t>(verdict)];
    }
    std::uint64_t operator[](Verdict verdict) const noexcept {
        return byVerdict[static_cast<std::size_t>(verdict)];
    }
};

// One key=value a line, first end=<how it ended>.
std::string formatSummary(const Counters &counters, std::string_view end);

}  // namespace vadapter
