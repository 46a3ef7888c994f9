// How vadapter answers the host's lines, seen through the real library.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_port.h"

namespace vadapter_test {
namespace {

// Sent after each case: its loopback marks the end of the case's replies.
const std::string kMarker = "t7FF0";
// The adapter's error reply, which the tests receive as a line of its own.
const std::string kBEL = "\a";

// One line to the adapter and what must come of it: the replies, without the marker's own, and the
// one counter that goes up.
struct HostLineCase {
    const char *what;
    std::string sent;  // Send_Cmd adds the CR
    std::vector<std::string> replies;
    const char *counter;  // the summary key it counts under
};

// The rows share one adapter, in this order. Messages are spelled letter, identifier, DLC, data:
// "t12321122" is identifier 123, DLC 2 and the bytes 11 22. The two rows around the length limit
// differ in their counter: 100 characters are still judged by their content, 101 are refused for
// their length.
const std::vector<HostLineCase> kHostLineCases = {
    {"11-bit data frame, no data", "t1230", {"t1230"}, "accepted_messages"},
    {"11-bit data frame, two bytes", "t12321122", {"t12321122"}, "accepted_messages"},
    {"11-bit remote frame, DLC 8", "T1238", {"T1238"}, "accepted_messages"},
    {"29-bit data frame", "e00000123100", {"e00000123100"}, "accepted_messages"},
    {"29-bit remote frame", "E1FFFFFFF0", {"E1FFFFFFF0"}, "accepted_messages"},
    {"29-bit data frame, eight bytes", "e1FFFFFFF80011223344556677",
     {"e1FFFFFFF80011223344556677"}, "accepted_messages"},
    {"lower-case hex comes back as sent", "t7ff1ab", {"t7ff1ab"}, "accepted_messages"},
    {"open channel", "O", {}, "accepted_commands"},
    {"close channel", "C", {}, "accepted_commands"},
    {"lowest bit rate", "S0", {}, "accepted_commands"},
    {"highest bit rate", "S8", {}, "accepted_commands"},
    {"empty line", "", {kBEL}, "errors_empty"},
    {"bit rate beyond S8", "S9", {kBEL}, "errors_unknown_command"},
    {"version query is not in the set", "V", {kBEL}, "errors_unknown_command"},
    {"unknown letter", "x1230", {kBEL}, "errors_unknown_command"},
    {"command in lower case", "o", {kBEL}, "errors_unknown_command"},
    {"command with trailing characters", "O1", {kBEL}, "errors_unknown_command"},
    {"letter alone", "t", {kBEL}, "errors_bad_message"},
    {"data byte missing", "t1231", {kBEL}, "errors_bad_message"},
    {"half a data byte", "t12311", {kBEL}, "errors_bad_message"},
    {"data after the last byte", "t1230AA", {kBEL}, "errors_bad_message"},
    {"data after a remote frame", "T1232AABB", {kBEL}, "errors_bad_message"},
    {"identifier not hex", "t12G0", {kBEL}, "errors_bad_message"},
    {"data byte not hex", "t1231ZZ", {kBEL}, "errors_bad_message"},
    {"data frame with DLC 9", "t1239" + std::string(16, '0'), {kBEL}, "errors_bad_message"},
    {"remote frame with DLC F", "T123F", {kBEL}, "errors_bad_message"},
    {"29-bit identifier cut short", "e12340", {kBEL}, "errors_bad_message"},
    {"100 characters is not too long", "Z" + std::string(99, 'z'), {kBEL},
     "errors_unknown_command"},
    {"101 characters is too long", "t" + std::string(100, '0'), {kBEL}, "errors_too_long"},
    {"a long line answers once", std::string(1000, 'x'), {kBEL}, "errors_too_long"},
};

class AnswersTest : public HostTest {};

// Checks replies case by case, and the counters once at the end, because the summary is only there
// after the adapter has exited.
TEST_F(AnswersTest, EachHostLineGetsItsReplyAndIsCountedByReason) {
    start({});
    std::map<std::string, unsigned long long> expected;
    for (const HostLineCase &c : kHostLineCases) {
        SCOPED_TRACE(c.what);
        // The marker makes silence testable without waiting for a timeout: after "O" it must be
        // the first thing to come back.
        send({c.sent, kMarker});
        EXPECT_EQ(receiveUntil(kMarker), c.replies);
        // A key's first use starts at zero, so the expected totals follow the table when rows are
        // added.
        ++expected[c.counter];
    }
    auto exit = adapter_->stop();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->status, 0);
    EXPECT_EQ(exit->summary["end"], "signal");

    const unsigned long long markers = kHostLineCases.size();
    // Each case also sent one marker, which is itself an accepted message that is looped back.
    expected["accepted_messages"] += markers;
    for (const char *key : {"accepted_messages", "accepted_commands", "errors_empty",
                            "errors_unknown_command", "errors_bad_message", "errors_too_long"})
        EXPECT_EQ(summaryValue(*exit, key), expected[key]) << key;
    EXPECT_EQ(summaryValue(*exit, "lines_received"), 2 * markers);
    EXPECT_EQ(summaryValue(*exit, "looped_back"), expected["accepted_messages"]);
    // Whatever was neither an accepted message nor a command drew one BEL. With the 30 rows above:
    // 60 lines received, 37 messages and 4 commands leave 19 errors, and 37 + 19 makes 56 lines
    // sent.
    const unsigned long long errors = markers * 2 - expected["accepted_messages"] -
                                      expected["accepted_commands"];
    EXPECT_EQ(summaryValue(*exit, "lines_sent"), expected["accepted_messages"] + errors);
}

// Send_Cmd sends its text as it is: a CR or LF inside it ends a line there.
struct TerminatorCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char *what;
    std::string sent;
    std::vector<std::string> replies;
};

// An empty line draws a BEL, so the BELs show how many line ends were counted. CR LF gives none,
// while LF CR ends "t1230" and then an empty line. In the last row the second CR is the one that
// Send_Cmd adds.
const std::vector<TerminatorCase> kTerminatorCases = {
    {"LF ends a line", "t1230\nt1231AA", {"t1230", "t1231AA"}},
    {"CR LF ends one line", "t1230\r\nO", {"t1230"}},
    {"LF CR is two terminators", "t1230\n\rO", {"t1230", kBEL}},
    {"two CRs leave an empty line", "t1230\r", {"t1230", kBEL}},
};

// The marker follows each case here too, so a BEL too many would turn up among the replies.
TEST_F(AnswersTest, LinesEndAtCarriageReturnOrLineFeed) {
    start({});
    for (const TerminatorCase &c : kTerminatorCases) {
        SCOPED_TRACE(c.what);
        send({c.sent, kMarker});
        EXPECT_EQ(receiveUntil(kMarker), c.replies);
    }
}

// The empty line goes last on purpose: replies keep the order of the lines, so a message that was
// looped back would arrive before the BEL and show up in the list.
TEST_F(AnswersTest, WithoutLoopbackMessagesAreAcceptedSilently) {
    start({"--no-loopback"});
    // Only the error reply marks the end here: nothing is looped back.
    send({"t1230", "T1238", "e00000123100", ""});
    EXPECT_EQ(receiveUntil(kBEL), std::vector<std::string>{});
    auto exit = adapter_->stop();
    ASSERT_TRUE(exit);
    EXPECT_EQ(summaryValue(*exit, "accepted_messages"), 3u);
    EXPECT_EQ(summaryValue(*exit, "looped_back"), 0u);
    // The single line sent is the BEL; the three accepted messages add nothing.
    EXPECT_EQ(summaryValue(*exit, "lines_sent"), 1u);
}

}  // namespace
}  // namespace vadapter_test
