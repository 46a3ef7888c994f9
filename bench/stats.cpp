/*
 * Sorts its own copy of the samples once, so the percentiles and the maximum come from plain
 * indexing.
 */
#include "stats.h"

#include <algorithm>
#include <numeric>

#include <time.h>

namespace bench {

Summary summarize(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        // With four values, a share of 0.5 gives index 2, the upper of the middle pair.
        return values[std::min(values.size() - 1, static_cast<std::size_t>(share * double(values.size())))];
    };
    return {std::accumulate(values.begin(), values.end(), 0.0) / double(values.size()), at(0.5),
            at(0.99), values.back()};
}

double monotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}  // namespace bench
