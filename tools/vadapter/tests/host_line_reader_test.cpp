// Splitting the host's bytes into lines, however the reads cut them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_line_reader.h"

namespace vadapter_test {
namespace {

using vadapter::HostLineReader;
using vadapter::kMaxHostLine;

// Each element of `reads` goes to the reader in a feed call of its own, so the place where the
// strings are cut is part of the case.
struct ReaderCase {
    const char *what;
    std::vector<std::string> reads;
    std::vector<std::string> lines;
};

const std::vector<ReaderCase> kReaderCases = {
    {"CR ends a line", {"t1230\r"}, {"t1230"}},
    {"LF ends a line", {"t1230\n"}, {"t1230"}},
    {"CR LF ends one line", {"t1230\r\nO\r"}, {"t1230", "O"}},
    {"CR LF split between reads", {"t1230\r", "\nO\r"}, {"t1230", "O"}},
    {"LF CR ends two", {"t1230\n\r"}, {"t1230", ""}},
    {"CR CR ends two", {"\r\r"}, {"", ""}},
    {"LF LF ends two", {"\n\n"}, {"", ""}},
    {"CR LF LF: the second LF is an empty line", {"a\r\n\n"}, {"a", ""}},
    {"a line split between reads", {"t12", "30", "\r"}, {"t1230"}},
    {"no terminator yet, no line", {"t1230"}, {}},
    {"NUL and BEL are characters like others", {std::string("a\0\a", 3) + "\r"},
     {std::string("a\0\a", 3)}},
};

// Feeds one reader with all the reads, so what an earlier read left unfinished carries over:
// "t12", "30", "\r" gives the single line "t1230". The callback gets a string_view, and each line
// is copied into a string of its own.
std::vector<std::string> split(HostLineReader &reader, const std::vector<std::string> &reads) {
    std::vector<std::string> lines;
    for (const std::string &bytes : reads)
        reader.feed(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(HostLineReader, SplitsAtCarriageReturnOrLineFeed) {
    for (const ReaderCase &c : kReaderCases) {
        SCOPED_TRACE(c.what);
        // A new reader for each case, or the unterminated "t1230" of one case would run into the
        // next.
        HostLineReader reader;
        EXPECT_EQ(split(reader, c.reads), c.lines);
    }
}

TEST(HostLineReader, KeepsEnoughOfALongLineToTellItIsTooLong) {
    HostLineReader reader;
    const std::string longest(kMaxHostLine, 'a');
    const std::string tooLong(kMaxHostLine + 1, 'b');
    // The long line has no terminator until the third read brings its CR; "next" behind that CR
    // shows whether any of the excess spills over.
    const std::vector<std::string> lines =
        split(reader, {longest + "\r", tooLong + std::string(5000, 'c'), "\rnext\r"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], longest);
    // Exactly kMaxHostLine + 1 characters are kept and none of the 5000 'c's, so the size alone
    // shows that the line was over the limit.
    EXPECT_EQ(lines[1], tooLong);
    EXPECT_EQ(lines[2], "next");
}

}  // namespace
}  // namespace vadapter_test
