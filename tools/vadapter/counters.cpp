/*
 * Turns the counters into the text summary, in a fixed order: how the run ended, the lines
 * received, one line for each verdict, then the totals of the output side. The verdict keys come
 * from summaryKey and their order from kAllVerdicts.
 */
#include "counters.h"

namespace vadapter {
namespace {

void append(std::string &out, std::string_view key, std::uint64_t value) {
    out.append(key).append("=").append(std::to_string(value)).append("\n");
}

}  // namespace

std::string formatSummary(const Counters &counters, std::string_view end) {
    std::string out = "end=" + std::string(end) + "\n";
    append(out, "lines_received", counters.linesReceived);
    for (const Verdict verdict : kAllVerdicts) append(out, summaryKey(verdict), counters[verdict]);
    append(out, "looped_back", counters.loopedBack);
    append(out, "lines_generated", counters.linesGenerated);
    append(out, "lines_malformed", counters.linesMalformed);
    append(out, "lines_skipped", counters.linesSkipped);
    append(out, "lines_sent", counters.linesSent);
    return out;
}

}  // namespace vadapter
