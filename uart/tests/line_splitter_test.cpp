/*
 * Runs a table of byte strings through the splitter without a port or a thread, cutting each
 * string into chunks of every size from one byte to its full length. Each pass uses a fresh
 * splitter and must give the same lines, pending size and discard count, which shows that chunk
 * borders do not matter.
 */
#include "line_splitter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
    const char *name;
    std::string bytes;
    Lines lines;
    std::size_t pending = 0;
    std::uint64_t discarded = 0;
};

// GoogleTest finds this by argument lookup and prints the case name rather than its raw bytes.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name;
}

// Must stay above kCases, which copies it: globals in one source file are initialized in order.
const std::string k100(100, 'x');

// The last two fields are pending and discarded. 130 characters without an end leave 100 pending
// and 30 discarded; the NUL case discards its 2 NULs.
const SplitCase kCases[] = {
    {"CR ends a line", "t1230\r", {"t1230"}},
    {"LF ends a line", "abc\n", {"abc"}},
    {"CRLF is one end", "abc\r\n", {"abc"}},
    {"LFCR is one end", "abc\n\r", {"abc"}},
    {"empty lines are skipped", "\r\n\r\r\nz\r\n\n", {"z"}},
    {"BEL alone", "\a", {"\a"}},
    {"BEL after a line end", "z\r\a", {"z", "\a"}},
    {"BELs in a row", "\a\a\r\a", {"\a", "\a", "\a"}},
    {"BEL inside a line ends it", "ab\acd\r", {"ab", "\a", "cd"}},
    {"NUL is dropped", std::string("a\0b\r\0\r", 6), {"ab"}, 0, 2},
    {"100 characters fit", k100 + "\r", {k100}},
    {"101 characters are cut", k100 + "y\r", {k100}, 0, 1},
    {"the rest of a long line is not carried over",
     std::string(300, 'x') + "\rgood\r", {k100, "good"}, 0, 200},
    {"BEL ends a long line", std::string(150, 'x') + "\a\r", {k100, "\a"}, 0, 50},
    {"an unfinished line waits", "done\rhalf", {"done"}, 4},
    {"an unfinished long line waits cut", std::string(130, 'x'), {}, 100, 30},
};

class LineSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterTest, GivesTheSameLinesForEveryChunking)
{
    const SplitCase &c = GetParam();
    for (std::size_t chunk = 1; chunk <= c.bytes.size(); ++chunk) {
        SCOPED_TRACE("chunks of " + std::to_string(chunk));
        uart::LineSplitter splitter;
        Lines got;
        for (std::size_t at = 0; at < c.bytes.size(); at += chunk) {
            // substr() shortens the last chunk to what is left. The sink copies each line, as the
            // view is valid only during the call.
            splitter.feed(std::string_view(c.bytes).substr(at, chunk),
                          [&](std::string_view line) { got.emplace_back(line); });
        }
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(splitter.pendingSize(), c.pending);
        EXPECT_EQ(splitter.discardedBytes(), c.discarded);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineSplitterTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SplitCase> &info) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores here: "CR
                             // ends a line" becomes "CR_ends_a_line". The results must stay
                             // unique.
                             for (const char *p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
