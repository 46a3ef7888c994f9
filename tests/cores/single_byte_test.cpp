/*
 * Checks the conversion of UTF-8 text into one byte per character, for the characters that fit and
 * for those refused with UnsendableText. The refusal cases also fix the message, which quotes the
 * offending character or broken sequence, or names a NUL.
 */
#include "single_byte.h"

#include <gtest/gtest.h>

namespace cantester {
namespace {

struct Sendable {
    const char *name;
    std::string utf8;
    std::string bytes;
};

TEST(SingleByteText, Latin1CharactersBecomeOneByteEach) {
    // A character led by C2 becomes its second byte, and one led by C3 becomes its second byte
    // plus 0x40: C3 A9 gives E9.
    const Sendable cases[] = {
        {"empty", "", ""},
        {"ASCII command", "t7FF0", "t7FF0"},
        {"blanks and controls", " \t\x01\x7F", " \t\x01\x7F"},
        {"U+0080, lowest of C2", "\xC2\x80", "\x80"},
        {"U+00E9 between ASCII", "a\xC3\xA9z", "a\xE9z"},
        {"U+00FF, highest of C3", "\xC3\xBF", "\xFF"},
    };
    for (const Sendable &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(singleByteText(c.utf8), c.bytes);
    }
}

struct Unsendable {
    const char *name;
    std::string utf8;
    std::string message;
};

TEST(SingleByteText, OtherCharactersAreRefusedByName) {
    const std::string prefix = "SendEdit holds a character that is not single-byte (Latin-1): '";
    // Split literals such as "\xC3" "A" keep the letter out of the hex escape, which would
    // otherwise take it as another digit.
    const Unsendable cases[] = {
        {"Cyrillic after ASCII", "ab\xD0\x96" "cd", prefix + "\xD0\x96'"},
        {"U+0100, just above Latin-1", "\xC4\x80", prefix + "\xC4\x80'"},
        {"three-byte euro sign", "\xE2\x82\xAC", prefix + "\xE2\x82\xAC'"},
        {"four-byte emoji", "\xF0\x9F\x98\x80", prefix + "\xF0\x9F\x98\x80'"},
        {"overlong NUL", std::string("\xC0\x80"), prefix + "\xC0'"},
        {"lone continuation byte", "a\x80", prefix + "\x80'"},
        {"C3 cut off at the end", "a\xC3", prefix + "\xC3'"},
        {"C3 before ASCII", "\xC3" "A", prefix + "\xC3'"},
        {"truncated euro sign", "\xE2\x82z", prefix + "\xE2\x82'"},
        {"NUL", std::string("a\0b", 3), "SendEdit holds a NUL character, which would end the text sent"},
    };
    for (const Unsendable &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            singleByteText(c.utf8);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no exception";
        } catch (const UnsendableText &e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace cantester
