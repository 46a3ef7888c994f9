// Traffic vadapter generates toward the host, received through the real library.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "can_text.h"
#include "host_port.h"
#include "sequence.h"

namespace vadapter_test {
namespace {

// Answers the empty line that expectNoMoreLines() sends.
const std::string kBEL = "\a";

// Helpers for reading generated traffic, on top of the fixture that starts the adapter and opens
// the host's port.
class GenerationTest : public HostTest {
protected:
    // Receives n lines; fails the test if one does not come.
    static std::vector<std::string> receiveLines(std::size_t n) {
        std::vector<std::string> lines;
        while (lines.size() < n) {
            const Reception got = receive();
            if (got.result != UART_OK) {
                ADD_FAILURE() << "line " << lines.size() << " of " << n << ": result "
                              << got.result;
                // Gives up at the first failed read and returns what came so far. The list can
                // therefore be shorter than n, and a caller that depends on its length has to
                // check it.
                break;
            }
            lines.push_back(got.line);
        }
        return lines;
    }

    // Nothing but the BEL answering an empty line comes after what was
    // received: the generator has stopped.
    static void expectNoMoreLines() {
        // Lines reach the host in the order they were queued, so a generated line still on its way
        // would come before the BEL and make the list non-empty.
        send({""});
        EXPECT_EQ(receiveUntil(kBEL), std::vector<std::string>{});
    }
};

// At 2000 lines a second in bursts of 4 there are 500 ticks a second, so the 300 lines take about
// 0.15 seconds.
TEST_F(GenerationTest, SequenceArrivesWholeAndInOrder) {
    constexpr unsigned kLines = 300;
    start({"--sequence", "--count", std::to_string(kLines), "--rate", "2000", "--burst", "4"});
    const std::vector<std::string> lines = receiveLines(kLines);
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(sequenceNumber(lines[i]), i) << lines[i];
    expectNoMoreLines();
    auto exit = adapter_->stop();
    ASSERT_TRUE(exit);
    EXPECT_EQ(summaryValue(*exit, "lines_generated"), kLines);
    EXPECT_EQ(summaryValue(*exit, "lines_malformed"), 0u);
    // The extra line is the BEL that expectNoMoreLines() provoked.
    EXPECT_EQ(summaryValue(*exit, "lines_sent"), kLines + 1);
}

// Of 30 lines, the 3rd, 6th and so on up to the 30th are malformed: 10 in all. The other 20 must
// carry the numbers 0 to 19 without a gap.
TEST_F(GenerationTest, EveryKthLineIsMalformedAndTheSequenceGoesOn) {
    constexpr unsigned kLines = 30;
    constexpr unsigned kEvery = 3;
    start({"--sequence", "--count", std::to_string(kLines), "--malformed",
           std::to_string(kEvery), "--rate", "1000"});
    const std::vector<std::string> lines = receiveLines(kLines);
    ASSERT_EQ(lines.size(), kLines);
    // Advances on regular lines only, so a malformed line that used up a sequence number would be
    // noticed.
    std::uint32_t next = 0;
    std::vector<std::string> malformed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // i counts from 0 and the adapter's lines from 1, so the first malformed line is at i = 2.
        if ((i + 1) % kEvery == 0) {
            cantester::TCANMessage msg;
            EXPECT_NE(cantester::readCANText(lines[i], msg), cantester::ReadResult::Message);
            malformed.push_back(lines[i]);
        } else {
            EXPECT_EQ(sequenceNumber(lines[i]), next++);
        }
    }
    // Each kind of fault shows up.
    std::sort(malformed.begin(), malformed.end());
    // unique drops only neighbouring duplicates, hence the sort before it. The 10 malformed lines
    // repeat three texts in turn, so three remain.
    malformed.erase(std::unique(malformed.begin(), malformed.end()), malformed.end());
    EXPECT_EQ(malformed.size(), 3u);
    auto exit = adapter_->stop();
    ASSERT_TRUE(exit);
    EXPECT_EQ(summaryValue(*exit, "lines_generated"), kLines);
    EXPECT_EQ(summaryValue(*exit, "lines_malformed"), kLines / kEvery);
}

TEST_F(GenerationTest, PatternLinesAreMessagesOfEveryKind) {
    // 4 letters times 9 DLCs, 0 to 8.
    constexpr unsigned kLines = 36;  // every letter with every DLC
    start({"--count", std::to_string(kLines), "--rate", "1000"});
    std::string letters;
    std::vector<bool> dlcSeen(9);
    for (const std::string &line : receiveLines(kLines)) {
        SCOPED_TRACE(line);
        cantester::TCANMessage msg;
        ASSERT_EQ(cantester::readCANText(line, msg), cantester::ReadResult::Message);
        // Has to stop the test here, because the DLC is used below as an index into nine entries.
        ASSERT_LE(msg.DLC, 8);
        if (letters.find(line[0]) == letters.npos) letters += line[0];
        dlcSeen[static_cast<std::size_t>(msg.DLC)] = true;
    }
    std::sort(letters.begin(), letters.end());
    // Upper case sorts before lower case in ASCII, so the four letters end up in this order
    // whichever came first.
    EXPECT_EQ(letters, "ETet");
    EXPECT_EQ(std::count(dlcSeen.begin(), dlcSeen.end(), true), 9);
}

TEST_F(GenerationTest, FileLinesAreSentInOrderFromTheTopAgain) {
    const std::string path = ::testing::TempDir() + "vadapter_lines.txt";
    {
        // The inner block closes the file, and so flushes it, before the adapter is started to
        // read it.
        std::ofstream file(path, std::ios::binary);
        file << "t1230\r\n\nT1238\ne00000123100";  // CR LF, a blank line, no final newline
    }
    start({"--file", path, "--count", "7", "--rate", "1000"});
    // Seven lines are two passes over the three usable ones and one more, so the return to the top
    // is seen twice. The blank line is skipped, and the last line counts although no newline ends
    // it.
    const std::vector<std::string> expected = {"t1230",        "T1238", "e00000123100", "t1230",
                                               "T1238", "e00000123100", "t1230"};
    EXPECT_EQ(receiveLines(expected.size()), expected);
    expectNoMoreLines();
    std::remove(path.c_str());
}

// No --count is given, so the hang-up alone ends the traffic.
TEST_F(GenerationTest, HangUpComesAfterTheLastLineIsRead) {
    constexpr unsigned kLines = 25;
    start({"--sequence", "--hangup-after", std::to_string(kLines), "--rate", "500"});
    const std::vector<std::string> lines = receiveLines(kLines);
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(sequenceNumber(lines[i]), i);

    // The loss may be reported only now, after all 25 lines have been read; an earlier one would
    // have failed in receiveLines().
    EXPECT_EQ(receive().result, UART_ERR_DEVICE_LOST);
    EXPECT_EQ(DataSizeInCom(kPort), 0u);
    EXPECT_EQ(Send_Cmd(kPort, "t1230", 0), UART_ERR_DEVICE_LOST);

    // Waits without calling stop(), since the adapter has to exit by itself; the summary then
    // names the hang-up as the end, not a signal.
    auto exit = adapter_->waitForExit();
    ASSERT_TRUE(exit) << "vadapter did not end after the hang-up";
    EXPECT_EQ(exit->status, 0);
    EXPECT_EQ(exit->summary["end"], "hangup");
    EXPECT_EQ(summaryValue(*exit, "lines_generated"), kLines);
    // No reply is added to the 25: the only command the test sends comes after the loss and is
    // refused on the host's side.
    EXPECT_EQ(summaryValue(*exit, "lines_sent"), kLines);
}

}  // namespace
}  // namespace vadapter_test
