/*
 * Checks the conversions between text and the numbers of single fields. One table of hex texts
 * drives both parseHex(), which reports failure as an empty optional, and readHex(), which throws,
 * so the two must accept the same texts. Further tables pin down the exact failure messages of
 * readHex() and readDecimalDigit() and the padding of writeHex().
 */
#include "fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace cantester {
namespace {

using namespace std::literals;

struct HexCase {
    std::string_view text;
    std::optional<uint32_t> value;  // nullopt: a conversion failure
};

// The limit is on the value, not the number of digits: sixteen digits with eight leading zeros are
// accepted, while "100000000", one above 0xFFFFFFFF, is refused. Prefixes, signs and blanks fail
// wherever they stand, and the sv suffix keeps the zero character in its row.
const HexCase kHexCases[] = {
    {"0", 0},
    {"7FF", 0x7FF},
    {"7ff", 0x7FF},
    {"aBcD", 0xABCD},
    {"12345678", 0x12345678},
    {"000000000001", 1},
    {"00000000FFFFFFFF", 0xFFFFFFFF},
    {"80000000", 0x80000000},
    {"FFFFFFFF", 0xFFFFFFFF},
    {"ffffffff", 0xFFFFFFFF},
    {"", std::nullopt},
    {" ", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1 2", std::nullopt},
    {"-1", std::nullopt},
    {"+1", std::nullopt},
    {"0x10", std::nullopt},
    {"$10", std::nullopt},
    {"G", std::nullopt},
    {"1g", std::nullopt},
    {"100000000", std::nullopt},
    {"123456789", std::nullopt},
    {"0FFFFFFFFF", std::nullopt},
    {"1\0"sv, std::nullopt},
    {"\xff", std::nullopt},
    {"1\xc3\xa9", std::nullopt},
};

TEST(ParseHex, ReadsUnsigned32BitHexAndNothingElse) {
    for (const auto &c : kHexCases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(parseHex(c.text), c.value);
    }
}

TEST(ReadHex, ReturnsTheValueOrThrowsConversionError) {
    for (const auto &c : kHexCases) {
        SCOPED_TRACE(std::string(c.text));
        if (c.value) {
            EXPECT_EQ(readHex(c.text), *c.value);
        } else {
            EXPECT_THROW(readHex(c.text), ConversionError);
        }
    }
}

struct FailureCase {
    std::string_view text;
    std::string_view message;
};

// Takes either reader and returns the text of what it throws. If nothing is thrown, the returned
// text equals no expected message, so the comparison fails. An exception not derived from
// std::runtime_error passes through and fails the test as well.
std::string failureMessage(auto read, std::string_view text) {
    try {
        read(text);
    } catch (const std::runtime_error &e) {  // the window catches it as such
        return e.what();
    }
    return "(no failure)";
}

// The dollar is put in front of whatever was given, even if that starts with one: "$10" is
// reported as '$$10', and an empty text as a lone '$'.
TEST(ReadHex, FailureNamesTheTextBehindADollar) {
    const FailureCase cases[] = {
        {"1G", "'$1G' is not a valid integer value"},
        {"", "'$' is not a valid integer value"},
        {" 7F", "'$ 7F' is not a valid integer value"},
        {"-1", "'$-1' is not a valid integer value"},
        {"0x10", "'$0x10' is not a valid integer value"},
        {"$10", "'$$10' is not a valid integer value"},
        {"100000000", "'$100000000' is not a valid integer value"},
        {"\xe9", "'$\xe9' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(failureMessage(readHex, c.text), c.message);
    }
}

TEST(ReadDecimalDigit, ReadsEachSingleDigit) {
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string text(1, static_cast<char>('0' + digit));
        EXPECT_EQ(readDecimalDigit(text), digit) << text;
    }
}

// '/' and ':' are the characters just before '0' and just after '9', so they catch a range check
// that is off by one. "01" fails although its value is 1, because exactly one character is
// allowed.
TEST(ReadDecimalDigit, FailureNamesTheTextAlone) {
    const FailureCase cases[] = {
        {"", "'' is not a valid integer value"},
        {"a", "'a' is not a valid integer value"},
        {"A", "'A' is not a valid integer value"},
        {" ", "' ' is not a valid integer value"},
        {"-", "'-' is not a valid integer value"},
        {"10", "'10' is not a valid integer value"},
        {"01", "'01' is not a valid integer value"},
        {"/", "'/' is not a valid integer value"},
        {":", "':' is not a valid integer value"},
        {"\xd9", "'\xd9' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(failureMessage(readDecimalDigit, c.text), c.message);
    }
}

// minDigits only ever adds zeros: 0xABC with 2 stays "ABC", and 0x1F with 10 gets eight zeros in
// front, more than a 32-bit value needs by itself. Zero still gives one digit when the minimum is
// 0, and -1 acts as no minimum.
TEST(WriteHex, PadsToTheMinimumAndWidensAsNeeded) {
    const struct {
        uint32_t value;
        int minDigits;
        std::string_view text;
    } cases[] = {
        {0x5, 3, "005"},
        {0, 0, "0"},
        {0, 1, "0"},
        {0, 3, "000"},
        {0xA, 2, "0A"},
        {0xabc, 3, "ABC"},
        {0xABC, 2, "ABC"},
        {0x7FF, -1, "7FF"},
        {0x1F, 10, "000000001F"},
        {0x80000000, 3, "80000000"},
        {0xFFFFFFFF, 8, "FFFFFFFF"},
        {0x0123CDEF, 1, "123CDEF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(writeHex(c.value, c.minDigits), c.text);
    }
}

}  // namespace
}  // namespace cantester
