// Splits the host's bytes into lines.
#pragma once

#include <string>
#include <string_view>

#include "host_line.h"

namespace vadapter {

// A line ends at CR or LF; an LF right after a CR ends nothing, so hosts
// that send CR LF get one line, not an extra empty one. Only the first
// kMaxHostLine + 1 characters of a line are kept: enough to tell that it was
// too long, whatever its length.
class HostLineReader {
public:
    template <typename OnLine>
    void feed(std::string_view bytes, OnLine &&onLine) {
        for (const char c : bytes) {
            const bool afterCR = afterCR_;
            afterCR_ = c == '\r';
            if (c == '\n' && afterCR) continue;
            if (c == '\r' || c == '\n') {
                onLine(std::string_view(line_));
                line_.clear();
            } else if (line_.size() <= kMaxHostLine) {
                line_.push_back(c);
            }
        }
    }

private:
    std::string line_;
    bool afterCR_ = false;
};

}  // namespace vadapter
