/*
 * Checks the text form of CAN messages in both directions. The reading tests feed tables of texts
 * to readCANText() and compare both its result and the whole message, which starts out filled with
 * marker values so that stray writes show. The writing tests compare writeCANText() with exact
 * texts. The round-trip tests then join the two, over a grid of edge values and over random
 * messages from fixed seeds, so that a failing message comes up again on the next run.
 */
#include "can_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace cantester {

// Let a failed check show what it got.
void PrintTo(ReadResult result, std::ostream *out);
void PrintTo(const TCANMessage &msg, std::ostream *out);

namespace {

using namespace std::literals;

// What msg holds before each read: no field of it is a value the reader can
// produce, so an entry the reader should have left alone shows up.
TCANMessage sentinel() {
    TCANMessage msg;
    msg.Mode = -1;
    msg.ID = 0xDEADBEEF;
    msg.RTR = -1;
    msg.DLC = -1;
    std::fill(std::begin(msg.Data), std::end(msg.Data), -1);
    return msg;
}

// base with the given fields and leading data entries.
TCANMessage withFields(TCANMessage base, int32_t mode, uint32_t id, int32_t rtr, int32_t dlc,
                       std::initializer_list<int32_t> data) {
    // There is no length check on the copy, so data must not have more entries than Data. Entries
    // past the list keep what base had.
    base.Mode = mode;
    base.ID = id;
    base.RTR = rtr;
    base.DLC = dlc;
    std::copy(data.begin(), data.end(), base.Data);
    return base;
}

// What a read should leave in the sentinel.
TCANMessage decoded(int32_t mode, uint32_t id, int32_t rtr, int32_t dlc, std::initializer_list<int32_t> data = {}) {
    // Data entries not listed stay at -1, so a case also states what must not be written: with
    // {0x11, 0x22} the test fails if the reader touches Data[2] or any later entry.
    return withFields(sentinel(), mode, id, rtr, dlc, data);
}

// A message for the writer, unset entries zero.
TCANMessage message(int32_t mode, uint32_t id, int32_t rtr, int32_t dlc, std::initializer_list<int32_t> data = {}) {
    return withFields(TCANMessage{}, mode, id, rtr, dlc, data);
}

// Texts with control or non-ASCII bytes, readable in a failure trace.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed. Without the cast 0xE9 would be negative and print as FFFFFFE9
        // instead of E9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

const char *name(ReadResult result) {
    switch (result) {
    case ReadResult::Message: return "Message";
    case ReadResult::NotAMessage: return "NotAMessage";
    case ReadResult::TooShort: return "TooShort";
    case ReadResult::BadField: return "BadField";
    }
    return "?";
}

// A row without msg expects the sentinel back, so each failing text also checks that the reader
// stored nothing before it gave up.
struct ReadCase {
    std::string_view text;
    ReadResult result;
    TCANMessage msg = sentinel();  // after the read; untouched unless a Message
};

void expectReads(std::initializer_list<ReadCase> cases) {
    for (const auto &c : cases) {
        SCOPED_TRACE("text \"" + printable(c.text) + "\"");
        // A new sentinel for each row keeps one row's result from hiding an error in the next. The
        // checks are EXPECT, not ASSERT, so the remaining rows still run.
        TCANMessage msg = sentinel();
        EXPECT_EQ(readCANText(c.text, msg), c.result);
        EXPECT_EQ(msg, c.msg);
    }
}

// The kind letter comes first, then three ID digits for t and T or eight for e and E, one DLC
// digit, and two digits per data byte. "t12321122" splits into t, 123, 2, 11, 22. The ID is not
// limited to the range of its kind: "tFFF0" gives 0xFFF. The last row carries nine byte pairs with
// a DLC of 8, and the ninth is left unread.
TEST(ReadCANText, DecodesWellFormedTexts) {
    expectReads({
        {"t7FF0", ReadResult::Message, decoded(0, 0x7FF, 0, 0)},
        {"t12321122", ReadResult::Message, decoded(0, 0x123, 0, 2, {0x11, 0x22})},
        {"T1238", ReadResult::Message, decoded(0, 0x123, 1, 8)},
        {"e00000123100", ReadResult::Message, decoded(1, 0x123, 0, 1, {0x00})},
        {"E1FFFFFFF0", ReadResult::Message, decoded(1, 0x1FFFFFFF, 1, 0)},
        {"t7ff1ab", ReadResult::Message, decoded(0, 0x7FF, 0, 1, {0xAB})},
        {"tFFF0", ReadResult::Message, decoded(0, 0xFFF, 0, 0)},
        {"eFFFFFFFF0", ReadResult::Message, decoded(1, 0xFFFFFFFF, 0, 0)},
        {"t00510A", ReadResult::Message, decoded(0, 0x005, 0, 1, {0x0A})},
        {"t12380123456789abcdef", ReadResult::Message,
         decoded(0, 0x123, 0, 8, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF})},
        {"e1fFfFfFf8FFeE00112233445566", ReadResult::Message,
         decoded(1, 0x1FFFFFFF, 0, 8, {0xFF, 0xEE, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55})},
    });
}

// A remote frame ends at its DLC digit, which is kept as read, even above 8: "TABCF" gives 15.
// Neither a lack of data nor non-hex characters after that digit matter.
TEST(ReadCANText, RemoteFrameReadsNoDataWhateverFollows) {
    expectReads({
        {"TABCF", ReadResult::Message, decoded(0, 0xABC, 1, 15)},
        {"T1232AABB", ReadResult::Message, decoded(0, 0x123, 1, 2)},
        {"T1238", ReadResult::Message, decoded(0, 0x123, 1, 8)},
        {"T1232 G!", ReadResult::Message, decoded(0, 0x123, 1, 2)},
        {"E123456789", ReadResult::Message, decoded(1, 0x12345678, 1, 9)},
        {"E12345678f\0zz"sv, ReadResult::Message, decoded(1, 0x12345678, 1, 15)},
    });
}

// Reading stops at the length the DLC asks for: "e000000010AB" has ID 00000001 and DLC 0, so AB is
// left over. The sv suffix keeps an embedded zero and what follows it in the text; a plain literal
// would be cut there when converted to string_view.
TEST(ReadCANText, IgnoresWhatFollowsTheLastPositionRead) {
    expectReads({
        {"t1231AAjunk", ReadResult::Message, decoded(0, 0x123, 0, 1, {0xAA})},
        {"t1231AAG", ReadResult::Message, decoded(0, 0x123, 0, 1, {0xAA})},
        {"t1231AA\r\n", ReadResult::Message, decoded(0, 0x123, 0, 1, {0xAA})},
        {"t1231AA\0zz"sv, ReadResult::Message, decoded(0, 0x123, 0, 1, {0xAA})},
        {"t7FF0 ", ReadResult::Message, decoded(0, 0x7FF, 0, 0)},
        {"e000000010AB", ReadResult::Message, decoded(1, 0x1, 0, 0)},
    });
}

// The stored DLC keeps its value while the bytes read stop at eight. A standard frame with DLC F
// thus needs 5 + 16 = 21 characters, and "t123F001122334455667" has 20, so it is too short. The GG
// after the eighth byte is never looked at.
TEST(ReadCANText, DataFrameWithDLCAbove8ReadsEightBytes) {
    expectReads({
        {"t12390011223344556677", ReadResult::Message,
         decoded(0, 0x123, 0, 9, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77})},
        {"t123a0011223344556677", ReadResult::Message,
         decoded(0, 0x123, 0, 10, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77})},
        {"t123F0011223344556677GG", ReadResult::Message,
         decoded(0, 0x123, 0, 15, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77})},
        {"e1234567FC0102030405060708", ReadResult::Message,
         decoded(1, 0x1234567F, 0, 12, {1, 2, 3, 4, 5, 6, 7, 8})},
        {"t123900112233445566", ReadResult::TooShort},
        {"t123F001122334455667", ReadResult::TooShort},
        {"e1234567FC01020304050607", ReadResult::TooShort},
    });
}

// The first character alone decides this, with no skipping of blanks or line ends. 0xF4 is 't'
// with its top bit set, so a reader that dropped that bit would wrongly accept the text. Its
// literal is split because 7FF0 would otherwise be taken into the hex escape.
TEST(ReadCANText, TextNotAMessageIsIgnored) {
    expectReads({
        {"", ReadResult::NotAMessage},
        {"r123", ReadResult::NotAMessage},
        {"R1230", ReadResult::NotAMessage},
        {"x7FF0", ReadResult::NotAMessage},
        {"\r", ReadResult::NotAMessage},
        {"\n", ReadResult::NotAMessage},
        {"\a", ReadResult::NotAMessage},
        {" t7FF0", ReadResult::NotAMessage},
        {"7FF0", ReadResult::NotAMessage},
        {"\0t7FF0"sv, ReadResult::NotAMessage},
        {"\xf4" "7FF0", ReadResult::NotAMessage},
    });
}

// The length is checked in two steps: is there a DLC digit, and is there all the data it
// announces. In "t1 32G" the DLC digit is the 2, so 5 + 4 = 9 characters are needed and 6 are
// there; the blank in the ID is not reported.
TEST(ReadCANText, ShortTextIsNeverDecodedFromWhatItHas) {
    expectReads({
        {"t123", ReadResult::TooShort},
        {"t12321", ReadResult::TooShort},
        {"t", ReadResult::TooShort},
        {"T", ReadResult::TooShort},
        {"e", ReadResult::TooShort},
        {"E", ReadResult::TooShort},
        {"t7F", ReadResult::TooShort},
        {"t7FF", ReadResult::TooShort},
        {"T123", ReadResult::TooShort},
        {"e1234567", ReadResult::TooShort},
        {"e12345678", ReadResult::TooShort},
        {"E12345678", ReadResult::TooShort},
        {"t1231", ReadResult::TooShort},
        {"t1231A", ReadResult::TooShort},
        {"t12381122334455667", ReadResult::TooShort},
        {"e123456782AAB", ReadResult::TooShort},
        // Too short wins over a bad character, once the DLC tells the length.
        {"t 2", ReadResult::TooShort},
        {"t12\0"sv, ReadResult::TooShort},
        {"t1 32G", ReadResult::TooShort},
    });
}

// These texts are long enough, so the bad character decides. "t123 " belongs here because a DLC
// that is not a digit announces no length to fall short of. Signs and blanks inside a field are
// refused too, which a general number parser might accept. The split literals keep the following
// digits out of the escapes: "\030" would be a single character.
TEST(ReadCANText, NonHexCharacterAtAPositionReadIsBadField) {
    expectReads({
        {"t 230", ReadResult::BadField},
        {"t1231G0", ReadResult::BadField},
        {"t7 F0", ReadResult::BadField},
        {"t 7F0", ReadResult::BadField},
        {"e1234 6780", ReadResult::BadField},
        {"t-120", ReadResult::BadField},
        {"t+120", ReadResult::BadField},
        {"tG120", ReadResult::BadField},
        {"t1231AG", ReadResult::BadField},
        {"t1232AAz0", ReadResult::BadField},
        {"t123 ", ReadResult::BadField},
        {"t123G", ReadResult::BadField},
        {"T123g", ReadResult::BadField},
        {"E1234567 0", ReadResult::BadField},
        {"t1\0" "30"sv, ReadResult::BadField},
        {"t12310\0"sv, ReadResult::BadField},
        {"t\xc3\xa9" "00", ReadResult::BadField},
        {"e0000012310\xff", ReadResult::BadField},
        {"t123800112233445566G7", ReadResult::BadField},
    });
}

// One message goes through all three reads on purpose. The remote frame replaces the header fields
// and keeps the eight bytes; the two-byte frame then overwrites only Data[0] and Data[1], leaving
// 3 to 8 from the first read.
TEST(ReadCANText, RemoteFrameLeavesDataAsItWas) {
    TCANMessage msg = sentinel();
    ASSERT_EQ(readCANText("t12380102030405060708", msg), ReadResult::Message);
    ASSERT_EQ(readCANText("T7FF8", msg), ReadResult::Message);
    EXPECT_EQ(msg, decoded(0, 0x7FF, 1, 8, {1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(readCANText("t1232AABB", msg), ReadResult::Message);
    EXPECT_EQ(msg, decoded(0, 0x123, 0, 2, {0xAA, 0xBB, 3, 4, 5, 6, 7, 8}));
}

struct WriteCase {
    TCANMessage msg;
    std::string_view text;
};

// IDs are padded to three or eight digits and letters come out in upper case. Data is written only
// for data frames and only up to the DLC: the remote message drops its 1, 2, 3, and the last row
// drops the 9, which sits in the fourth entry with a DLC of 3.
TEST(WriteCANText, WritesWellFormedText) {
    const WriteCase cases[] = {
        {message(0, 0x5, 0, 1, {0x0A}), "t00510A"},
        {message(1, 0x123, 1, 0), "E000001230"},
        {message(0, 0x7FF, 0, 0), "t7FF0"},
        {message(0, 0x123, 1, 8, {1, 2, 3}), "T1238"},
        {message(1, 0x123, 0, 1, {0}), "e00000123100"},
        {message(0, 0x4bc, 0, 2, {0xab, 0xcd}), "t4BC2ABCD"},
        {message(1, 0x1FFFFFFF, 0, 8, {1, 2, 3, 4, 5, 6, 7, 8}), "e1FFFFFFF80102030405060708"},
        {message(0, 0, 0, 3, {0, 0, 0, 9}), "t0003000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(writeCANText(c.msg), c.text);
    }
}

// ID and DLC are clamped to the nearest limit, while data entries are cut to their low eight bits.
// ID 0x800 becomes 7FF, where masking would give 000; 0x1AB becomes AB and -1 becomes FF. Any Mode
// other than 0 is written as extended, and any RTR other than 0 as remote.
TEST(WriteCANText, BringsOutOfRangeFieldsIntoRange) {
    const WriteCase cases[] = {
        {message(0, 0x800, 0, 0), "t7FF0"},
        {message(0, 0xFFFFFFFF, 1, 0), "T7FF0"},
        {message(1, 0x20000000, 0, 0), "e1FFFFFFF0"},
        {message(1, 0xFFFFFFFF, 1, 0), "E1FFFFFFF0"},
        {message(0, 1, 0, 9, {1, 2, 3, 4, 5, 6, 7, 8}), "t00180102030405060708"},
        {message(0, 1, 1, 15), "T0018"},
        {message(0, 1, 0, -1), "t0010"},
        {message(0, 1, 0, 2, {0x1AB, -1}), "t0012ABFF"},
        {message(2, 1, 0, 0), "e000000010"},
        {message(-1, 1, 5, 0), "E000000010"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(writeCANText(c.msg), c.text);
    }
}

// Writes into a guarded buffer, checks nothing beyond kMaxCANText is touched,
// and reads the text back into a copy of msg (so entries it must not set
// compare equal).
void expectRoundTrip(const TCANMessage &msg) {
    constexpr char kGuard = '#';
    // The eight extra characters hold the guard, so a write just past kMaxCANText lands in this
    // array and is seen.
    char buffer[kMaxCANText + 8];
    std::fill(std::begin(buffer), std::end(buffer), kGuard);
    const std::size_t length = writeCANText(msg, buffer);
    const std::string_view text(buffer, length);
    SCOPED_TRACE("text \"" + printable(text) + "\"");
    ASSERT_LE(length, kMaxCANText);
    EXPECT_TRUE(std::all_of(buffer + kMaxCANText, std::end(buffer), [](char c) { return c == kGuard; }));
    // Ties the overload that returns a string to the one that fills a buffer; both must give the
    // same text.
    EXPECT_EQ(writeCANText(msg), text);
    TCANMessage back = msg;
    ASSERT_EQ(readCANText(text, back), ReadResult::Message);
    EXPECT_EQ(back, msg);
}

// Runs 2 modes, 2 frame kinds, 9 DLCs, 6 IDs and 4 data patterns, 864 messages in all. Every field
// stays in range, because the writer would change a value outside it and the comparison with the
// original would fail.
TEST(CANTextRoundTrip, EveryKindOfMessageReadsBackToItself) {
    std::mt19937 random(20240611);
    for (int32_t mode : {0, 1}) {
        const uint32_t maxID = mode != 0 ? 0x1FFFFFFF : 0x7FF;
        // For an ID of either length this covers both ends of the range, their neighbours,
        // alternating bits and one random value. 0x555 lies below 0x7FF, so the mask leaves it as
        // it is in both modes.
        const uint32_t ids[] = {0, 1, maxID, maxID - 1, 0x555 & maxID,
                                std::uniform_int_distribution<uint32_t>(0, maxID)(random)};
        for (int32_t rtr : {0, 1}) {
            for (int32_t dlc = 0; dlc <= 8; ++dlc) {
                for (uint32_t id : ids) {
                    for (int pattern = 0; pattern < 4; ++pattern) {
                        TCANMessage msg = message(mode, id, rtr, dlc);
                        for (int i = 0; i < 8; ++i) {
                            // The whole array is built for each byte and one column is used: all
                            // zeros, all 0xFF, 0x00 rising to 0x77, or random. The random number
                            // is drawn even when another pattern is in use.
                            const int32_t values[] = {0x00, 0xFF, 0x11 * i, static_cast<int32_t>(random() & 0xFF)};
                            msg.Data[i] = values[pattern];
                        }
                        expectRoundTrip(msg);
                    }
                }
            }
        }
    }
}

TEST(CANTextRoundTrip, RandomMessagesReadBackToThemselves) {
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        TCANMessage msg;
        msg.Mode = static_cast<int32_t>(random() & 1);
        msg.RTR = static_cast<int32_t>(random() & 1);
        // Mode has to be set before this line, since it selects the mask that keeps the ID in
        // range.
        msg.ID = static_cast<uint32_t>(random()) & (msg.Mode != 0 ? 0x1FFFFFFF : 0x7FF);
        msg.DLC = static_cast<int32_t>(random() % 9);
        for (auto &byte : msg.Data) byte = static_cast<int32_t>(random() & 0xFF);
        expectRoundTrip(msg);
        // An ASSERT that fails inside expectRoundTrip() leaves only that function, so the loop has
        // to look for it to stop at the first bad message.
        if (HasFatalFailure()) return;
    }
}

// Fields out of range are changed by the writer, so the message cannot be compared with its
// original. The text is compared instead: a Mode of 7 is written as extended, and the message read
// back must give that same text again.
TEST(CANTextRoundTrip, AnyFieldValuesGiveTextThatReadsAndRewritesTheSame) {
    std::mt19937 random(11);
    for (int n = 0; n < 20000; ++n) {
        TCANMessage msg;
        msg.Mode = static_cast<int32_t>(random());
        msg.RTR = static_cast<int32_t>(random());
        msg.ID = static_cast<uint32_t>(random());
        // The cast comes before the subtraction because the generator's result is unsigned and
        // would wrap below zero. The DLC runs from -20 to 19, past both limits.
        msg.DLC = static_cast<int32_t>(random() % 40) - 20;
        for (auto &byte : msg.Data) byte = static_cast<int32_t>(random());
        const std::string text = writeCANText(msg);
        TCANMessage back;
        ASSERT_EQ(readCANText(text, back), ReadResult::Message) << printable(text);
        EXPECT_EQ(writeCANText(back), text);
    }
}

}  // namespace

void PrintTo(ReadResult result, std::ostream *out) { *out << name(result); }

// The ID is shown in hex, and std::dec then sets the stream back, so the DLC and the data are
// printed in decimal.
void PrintTo(const TCANMessage &msg, std::ostream *out) {
    *out << "{Mode " << msg.Mode << ", ID 0x" << std::hex << msg.ID << std::dec << ", RTR " << msg.RTR
         << ", DLC " << msg.DLC << ", Data";
    for (const int32_t byte : msg.Data) *out << ' ' << byte;
    *out << '}';
}

}  // namespace cantester
