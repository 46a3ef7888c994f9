// The generated lines: their documented form, and how the kinds interleave.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_line.h"
#include "line_generator.h"
#include "sequence.h"

namespace vadapter_test {
namespace {

using vadapter::LineGenerator;

std::vector<vadapter::GeneratedLine> take(LineGenerator &generator, std::size_t n) {
    std::vector<vadapter::GeneratedLine> lines;
    for (std::size_t i = 0; i < n; ++i) lines.push_back(generator.next());
    return lines;
}

// The last eight hex digits are the bitwise complement of the eight before them: 12345678 is
// followed by EDCBA987.
TEST(LineGenerator, SequenceLinesHaveTheDocumentedForm) {
    EXPECT_EQ(vadapter::sequenceLine(0), "e00000100800000000FFFFFFFF");
    EXPECT_EQ(vadapter::sequenceLine(1), "e00000100800000001FFFFFFFE");
    EXPECT_EQ(vadapter::sequenceLine(0x12345678), "e00000100812345678EDCBA987");
    EXPECT_EQ(vadapter::sequenceLine(0xFFFFFFFF), "e000001008FFFFFFFF00000000");
}

TEST(LineGenerator, RegularLinesAreMessagesTheAdapterWouldAccept) {
    for (const auto content : {LineGenerator::Content::Pattern, LineGenerator::Content::Sequence}) {
        // With 0 as the last argument, none of the 200 lines may be malformed.
        LineGenerator generator(content, {}, 0);
        for (const auto &line : take(generator, 200)) {
            SCOPED_TRACE(line.text);
            EXPECT_FALSE(line.malformed);
            EXPECT_EQ(vadapter::classifyHostLine(line.text), vadapter::Verdict::Message);
        }
    }
}

TEST(LineGenerator, MalformedLinesAreTheAdaptersBadMessagesOrUnknown) {
    // An interval of 1 puts a malformed line in each place.
    LineGenerator generator(LineGenerator::Content::Pattern, {}, 1);
    for (const auto &line : take(generator, 6)) {
        SCOPED_TRACE(line.text);
        EXPECT_TRUE(line.malformed);
        const vadapter::Verdict verdict = vadapter::classifyHostLine(line.text);
        // Either verdict will do, since the ways of spoiling a line differ in whether its command
        // is still recognised.
        EXPECT_TRUE(verdict == vadapter::Verdict::BadMessage ||
                    verdict == vadapter::Verdict::UnknownCommand);
    }
}

TEST(LineGenerator, MalformedLinesTakeEveryKthPlaceWithoutAGapInTheSequence) {
    LineGenerator generator(LineGenerator::Content::Sequence, {}, 4);
    std::uint32_t next = 0;
    const auto lines = take(generator, 40);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // Places count from 1: with an interval of 4 the malformed lines are at indexes 3, 7, 11
        // and so on, 10 of the 40.
        EXPECT_EQ(lines[i].malformed, (i + 1) % 4 == 0);
        if (!lines[i].malformed) {
            // `next` moves on only at well-formed lines, so index 2 must carry 2 and index 4 must
            // carry 3. A line that cannot be read back gives nullopt, which equals no number and
            // fails here too.
            EXPECT_EQ(sequenceNumber(lines[i].text), next++);
        }
    }
}

TEST(LineGenerator, FileLinesComeRoundAgainAroundMalformedOnes) {
    LineGenerator generator(LineGenerator::Content::File, {"a", "b", "c"}, 3);
    std::vector<std::string> texts;
    for (const auto &line : take(generator, 9))
        texts.push_back(line.malformed ? "*" : line.text);
    // A malformed line takes a place but uses up no file line: "c" is pushed from the third place
    // to the fourth, and "a" follows it as the file starts over.
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "*", "c", "a", "*", "b", "c", "*"}));
}

}  // namespace
}  // namespace vadapter_test
