// vadapter's command line: what it accepts and what it refuses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "options.h"
#include "vadapter_process.h"

namespace vadapter_test {
namespace {

using vadapter::Options;
using vadapter::ParsedCommandLine;

// Lets the tests write arguments as a braced list; the vector converts to the span that
// parseCommandLine takes.
ParsedCommandLine parse(const std::vector<const char *> &args) {
    return vadapter::parseCommandLine(args);
}

// Pins the defaults: loopback is on, and no traffic starts unless an option asks for it.
TEST(CommandLine, NoOptionsServesTheHostWithoutGenerating) {
    const ParsedCommandLine parsed = parse({});
    ASSERT_EQ(parsed.action, ParsedCommandLine::Action::Run);
    EXPECT_TRUE(parsed.options.loopback);
    EXPECT_FALSE(parsed.options.generate);
}

// generate is compared for each row apart from check, so a row can't pass while wrongly turning
// traffic on or off.
struct AcceptedCase {
    std::vector<const char *> args;
    bool generate;
    bool (*check)(const Options &);
};

// Covers both spellings of a value, "--rate 1" and "--rate=1000000", and inclusive bounds such as
// 10000 for --burst. Some rows also look at a neighbour: --count 0 must leave rate at its default
// of 100, and --hangup-after alone must leave count at 0. The pair 5 and 5 is the largest hang-up
// that this count allows.
const std::vector<AcceptedCase> kAccepted = {
    {{"--rate", "1"}, true, [](const Options &o) { return o.rate == 1; }},
    {{"--rate=1000000"}, true, [](const Options &o) { return o.rate == 1'000'000; }},
    {{"--count", "0"}, true, [](const Options &o) { return o.count == 0 && o.rate == 100; }},
    {{"--burst", "10000"}, true, [](const Options &o) { return o.burst == 10'000; }},
    {{"--sequence"}, true, [](const Options &o) { return o.sequence; }},
    {{"--file", "lines.txt"}, true, [](const Options &o) { return o.filePath == "lines.txt"; }},
    {{"--malformed", "1"}, true, [](const Options &o) { return o.malformedEvery == 1; }},
    {{"--hangup-after", "5", "--count", "5"}, true,
     [](const Options &o) { return o.hangupAfter == 5 && o.count == 5; }},
    {{"--hangup-after", "5"}, true, [](const Options &o) { return o.count == 0; }},
    {{"--no-loopback", "--quiet"}, false, [](const Options &o) { return !o.loopback && o.quiet; }},
    {{"--link", "/tmp/ttyCAN"}, false, [](const Options &o) { return o.linkPath == "/tmp/ttyCAN"; }},
    {{"--link=/tmp/a=b"}, false, [](const Options &o) { return o.linkPath == "/tmp/a=b"; }},
};

TEST(CommandLine, AcceptsEachOption) {
    for (const AcceptedCase &c : kAccepted) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ParsedCommandLine parsed = parse(c.args);
        // Stops at the first refused row, since its options would be defaults and the checks below
        // would mislead; the parser's own message is printed as the reason.
        ASSERT_EQ(parsed.action, ParsedCommandLine::Action::Run) << parsed.error;
        EXPECT_EQ(parsed.options.generate, c.generate);
        EXPECT_TRUE(c.check(parsed.options));
    }
}

// error is the complete message, so a change of wording in the parser or in range() has to be
// repeated here.
struct RefusedCase {
    std::vector<const char *> args;
    const char *error;
};

// Values sit just outside the bounds: 0 and 1000001 for --rate, and for --count 2^64, the first
// number that 64 bits can't hold. "--rate=" and a bare "--count" fail differently: the first has
// an empty value that is not a number, the second has no value at all. The last two rows are valid
// option by option and fail only in the checks after the loop.
const std::vector<RefusedCase> kRefused = {
    {{"--rate", "0"}, "option '--rate': '0' is not a number from 1 to 1000000"},
    {{"--rate", "1000001"}, "option '--rate': '1000001' is not a number from 1 to 1000000"},
    {{"--rate", "-5"}, "option '--rate': '-5' is not a number from 1 to 1000000"},
    {{"--rate", "12x"}, "option '--rate': '12x' is not a number from 1 to 1000000"},
    {{"--rate="}, "option '--rate': '' is not a number from 1 to 1000000"},
    {{"--count", "18446744073709551616"},
     "option '--count': '18446744073709551616' is not a number 0 or more"},
    {{"--burst", "0"}, "option '--burst': '0' is not a number from 1 to 10000"},
    {{"--malformed", "0"}, "option '--malformed': '0' is not a number 1 or more"},
    {{"--hangup-after", "0"}, "option '--hangup-after': '0' is not a number 1 or more"},
    {{"--count"}, "option '--count' needs a value"},
    {{"--link"}, "option '--link' needs a value"},
    {{"--file", ""}, "option '--file' needs a path"},
    {{"--quiet=yes"}, "option '--quiet' takes no value"},
    {{"--loopback"}, "unknown option '--loopback'"},
    {{"-q"}, "unknown option '-q'"},
    {{"/dev/pts/3"}, "unexpected argument '/dev/pts/3'"},
    {{"--sequence", "--file", "lines.txt"}, "--sequence and --file exclude each other"},
    {{"--hangup-after", "6", "--count", "5"},
     "--hangup-after is never reached: it is beyond --count"},
};

TEST(CommandLine, RefusesWithAMessage) {
    for (const RefusedCase &c : kRefused) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ParsedCommandLine parsed = parse(c.args);
        // EXPECT, not ASSERT: the message is still compared and the remaining rows still run.
        EXPECT_EQ(parsed.action, ParsedCommandLine::Action::Fail);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The short form is checked in the parser alone, the long one by running the program, which must
// print the usage to standard output and exit with 0.
TEST(CommandLine, HelpNamesEveryOption) {
    EXPECT_EQ(parse({"-h"}).action, ParsedCommandLine::Action::Help);
    const Exit exit = runToExit({"--help"});
    EXPECT_EQ(exit.status, 0);
    // This list is kept by hand: an option added to the parser's tables is not checked for until
    // it is named here as well.
    for (const char *option : {"--link", "--no-loopback", "--quiet", "--rate", "--burst",
                               "--count", "--sequence", "--file", "--malformed",
                               "--hangup-after", "--help"})
        EXPECT_NE(exit.output.find(option), std::string::npos) << option;
}

// Runs the program itself, to see the parser's message reach the user with the program's name in
// front and a hint after it.
TEST(CommandLine, BadCommandLineExitsWithStatusTwo) {
    const Exit exit = runToExit({"--rate", "0"});
    EXPECT_EQ(exit.status, 2);
    // Standard output must stay empty, because its first line is where a caller expects the
    // terminal's path.
    EXPECT_EQ(exit.output, "");
    EXPECT_EQ(exit.errorOutput,
              "vadapter: option '--rate': '0' is not a number from 1 to 1000000\n"
              "Try 'vadapter --help'.\n");
}

}  // namespace
}  // namespace vadapter_test
