// Summaries of measured durations, for the benchmarks' tables.
#pragma once

#include <vector>

namespace bench {

struct Summary {
    double mean = 0;
    double median = 0;
    double p99 = 0;
    double max = 0;
};

// Of `values` in any order; all zero when there are none.
Summary summarize(std::vector<double> values);

// Seconds on the monotonic clock, the one every process here shares.
double monotonicSeconds();

}  // namespace bench
