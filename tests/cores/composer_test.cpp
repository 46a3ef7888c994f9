/*
 * Checks sendMessage against a table of window contents, with an in-memory field store in place of
 * the window and a recording double in place of the UART library. Each case lays its own texts
 * over the start texts, runs the command once, and compares how it ended, what reached the UART
 * and what the fields hold afterwards. A second test covers the identifier length that goes with a
 * MODE text. The double's record is shared between cases, so it is reset before each one.
 */
#include "composer.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "uart_double.h"

namespace cantester {

// Names the fields in failure messages.
std::ostream &operator<<(std::ostream &out, Field field) {
    // Indexed by the enumerator's value, so the order here must follow Field; a field added there
    // without a name here would index past the end.
    static const char *const names[] = {
        "Edit_MsgID", "Edit_MODE", "Edit_RTR", "Edit_DLC", "Edit_D0", "Edit_D1", "Edit_D2",
        "Edit_D3", "Edit_D4", "Edit_D5", "Edit_D6", "Edit_D7", "SendEdit"};
    return out << names[static_cast<int>(field)];
}

namespace {

using F = Field;
using FieldTexts = std::map<Field, std::string>;

// The message fields as the window builds them.
const FieldTexts kStartTexts = {
    {F::Edit_MsgID, "7FF"}, {F::Edit_MODE, "0"}, {F::Edit_RTR, "0"}, {F::Edit_DLC, "0"},
    {F::Edit_D0, "00"}, {F::Edit_D1, "00"}, {F::Edit_D2, "00"}, {F::Edit_D3, "00"},
    {F::Edit_D4, "00"}, {F::Edit_D5, "00"}, {F::Edit_D6, "00"}, {F::Edit_D7, "00"},
    {F::SendEdit, "earlier text"},
};

// Distinct bytes in every data field, so a text shows which fields it took.
const FieldTexts kNumberedData = {
    {F::Edit_D0, "10"}, {F::Edit_D1, "21"}, {F::Edit_D2, "32"}, {F::Edit_D3, "43"},
    {F::Edit_D4, "54"}, {F::Edit_D5, "65"}, {F::Edit_D6, "76"}, {F::Edit_D7, "87"},
};

// Lets a case show which data fields get filled with "00": those within DLC change, the others
// stay empty.
const FieldTexts kEmptyData = {
    {F::Edit_D0, ""}, {F::Edit_D1, ""}, {F::Edit_D2, ""}, {F::Edit_D3, ""},
    {F::Edit_D4, ""}, {F::Edit_D5, ""}, {F::Edit_D6, ""}, {F::Edit_D7, ""},
};

// Takes the base by value, so the shared constants stay as they are. A field present in both gets
// the text from changes; one found only in changes is added. Calls can nest, the outermost
// winning.
FieldTexts with(FieldTexts texts, const FieldTexts &changes) {
    for (const auto &[field, text] : changes) texts[field] = text;
    return texts;
}

// Stands in for the window. at() throws std::out_of_range for a field missing from the map, in
// reading and in writing, so texts must hold every field the command touches before it runs;
// starting from kStartTexts gives that.
struct PlainFields : MessageFields {
    FieldTexts texts;
    bool checked = true;

    std::string text(Field field) const override { return texts.at(field); }
    void setText(Field field, const std::string &text) override { texts.at(field) = text; }
    bool useCANMessage() const override { return checked; }
};

// The enumerators share names with the exception types, which does not clash because a scoped enum
// keeps them behind Outcome::.
enum class Outcome { Sent, ConversionError, UnsendableText };

// One run of the command. The last member lists only differences from the given state, so an empty
// map claims that no field changed, SendEdit included.
struct SendCase {
    const char *name;
    FieldTexts given;      // on top of the start texts
    bool checked;          // CANCheckBox
    Outcome outcome;
    std::string expected;  // the text sent, or the failure's message
    FieldTexts after;      // what the command changed in the given fields
};

// A composed text is a letter, the identifier, the DLC digit and two hex digits per data byte. The
// letter is t for 11 bits or e for 29, in upper case for a remote frame. MODE 0, identifier 7FF
// and DLC 4 with the numbered data give t, 7FF, 4 and 10213243. The failure cases pin the order of
// steps through the fills left behind: a bad DLC leaves identifier, MODE and RTR filled, while a
// bad identifier leaves an empty MODE empty. Messages quote hex fields with a $, DLC without.
const SendCase kSendCases[] = {
    {"start texts", {}, true, Outcome::Sent, "t7FF0", {{F::SendEdit, "t7FF0"}}},
    {"empty identifier is filled", {{F::Edit_MsgID, ""}}, true, Outcome::Sent, "t0000",
     {{F::Edit_MsgID, "000"}, {F::SendEdit, "t0000"}}},
    {"identifier padded to 3 digits", {{F::Edit_MsgID, "5"}}, true, Outcome::Sent, "t0050",
     {{F::SendEdit, "t0050"}}},
    {"FFF capped in 11 bits, field kept", {{F::Edit_MsgID, "FFF"}}, true, Outcome::Sent, "t7FF0",
     {{F::SendEdit, "t7FF0"}}},
    {"8 digits left from 29-bit mode capped in 11 bits", {{F::Edit_MsgID, "1FFFFFFF"}}, true,
     Outcome::Sent, "t7FF0", {{F::SendEdit, "t7FF0"}}},
    {"29-bit maximum", {{F::Edit_MODE, "1"}, {F::Edit_MsgID, "1FFFFFFF"}}, true, Outcome::Sent,
     "e1FFFFFFF0", {{F::SendEdit, "e1FFFFFFF0"}}},
    {"29-bit one above the maximum", {{F::Edit_MODE, "1"}, {F::Edit_MsgID, "20000000"}}, true,
     Outcome::Sent, "e1FFFFFFF0", {{F::SendEdit, "e1FFFFFFF0"}}},
    {"29-bit FFFFFFFF is large, not negative", {{F::Edit_MODE, "1"}, {F::Edit_MsgID, "FFFFFFFF"}},
     true, Outcome::Sent, "e1FFFFFFF0", {{F::SendEdit, "e1FFFFFFF0"}}},
    {"29-bit identifier padded to 8 digits", {{F::Edit_MODE, "1"}, {F::Edit_MsgID, "123"}}, true,
     Outcome::Sent, "e000001230", {{F::SendEdit, "e000001230"}}},
    {"29-bit remote, lower-case identifier",
     {{F::Edit_MODE, "1"}, {F::Edit_RTR, "1"}, {F::Edit_MsgID, "abc"}}, true, Outcome::Sent,
     "E00000ABC0", {{F::SendEdit, "E00000ABC0"}}},
    {"empty MODE and RTR are filled", {{F::Edit_MODE, ""}, {F::Edit_RTR, ""}}, true, Outcome::Sent,
     "t7FF0", {{F::Edit_MODE, "0"}, {F::Edit_RTR, "0"}, {F::SendEdit, "t7FF0"}}},
    {"MODE letter O means 29 bits", {{F::Edit_MODE, "O"}}, true, Outcome::Sent, "e000007FF0",
     {{F::SendEdit, "e000007FF0"}}},
    {"RTR blank means remote", {{F::Edit_RTR, " "}}, true, Outcome::Sent, "T7FF0",
     {{F::SendEdit, "T7FF0"}}},
    {"DLC 9 becomes 0, no data", with(kNumberedData, {{F::Edit_DLC, "9"}}), true, Outcome::Sent,
     "t7FF0", {{F::Edit_DLC, "0"}, {F::SendEdit, "t7FF0"}}},
    {"empty DLC is filled", {{F::Edit_DLC, ""}}, true, Outcome::Sent, "t7FF0",
     {{F::Edit_DLC, "0"}, {F::SendEdit, "t7FF0"}}},
    {"DLC 1 takes D0 only", with(kNumberedData, {{F::Edit_DLC, "1"}}), true, Outcome::Sent,
     "t7FF110", {{F::SendEdit, "t7FF110"}}},
    {"DLC 4 takes D0 to D3", with(kNumberedData, {{F::Edit_DLC, "4"}}), true, Outcome::Sent,
     "t7FF410213243", {{F::SendEdit, "t7FF410213243"}}},
    {"DLC 8 takes all eight", with(kNumberedData, {{F::Edit_DLC, "8"}}), true, Outcome::Sent,
     "t7FF81021324354657687", {{F::SendEdit, "t7FF81021324354657687"}}},
    {"29-bit data", with(kNumberedData, {{F::Edit_MODE, "1"}, {F::Edit_DLC, "2"}}), true,
     Outcome::Sent, "e000007FF21021", {{F::SendEdit, "e000007FF21021"}}},
    {"lower-case data, fields kept",
     {{F::Edit_DLC, "2"}, {F::Edit_D0, "a"}, {F::Edit_D1, "ff"}}, true, Outcome::Sent, "t7FF20AFF",
     {{F::SendEdit, "t7FF20AFF"}}},
    {"used empty data fields are filled", with(kEmptyData, {{F::Edit_DLC, "2"}}), true,
     Outcome::Sent, "t7FF20000", {{F::Edit_D0, "00"}, {F::Edit_D1, "00"}, {F::SendEdit, "t7FF20000"}}},
    {"fields beyond DLC 2 neither filled nor read",
     with(kEmptyData, {{F::Edit_DLC, "2"}, {F::Edit_D0, "1"}, {F::Edit_D1, "2"}, {F::Edit_D5, "G1"}}),
     true, Outcome::Sent, "t7FF20102", {{F::SendEdit, "t7FF20102"}}},
    {"remote DLC 8 touches no data field",
     with(kEmptyData, {{F::Edit_RTR, "1"}, {F::Edit_DLC, "8"}, {F::Edit_D3, "G1"}}), true,
     Outcome::Sent, "T7FF8", {{F::SendEdit, "T7FF8"}}},
    {"bad data field stops the command, fills stay",
     with(kEmptyData, {{F::Edit_MsgID, ""}, {F::Edit_MODE, ""}, {F::Edit_DLC, "2"},
                       {F::Edit_D1, "G1"}}),
     true, Outcome::ConversionError, "'$G1' is not a valid integer value",
     {{F::Edit_MsgID, "000"}, {F::Edit_MODE, "0"}, {F::Edit_D0, "00"}}},
    {"blank in a data field", {{F::Edit_DLC, "1"}, {F::Edit_D0, " 1"}}, true,
     Outcome::ConversionError, "'$ 1' is not a valid integer value", {}},
    {"letter in DLC quoted without $, fills stay",
     {{F::Edit_MsgID, ""}, {F::Edit_MODE, ""}, {F::Edit_RTR, ""}, {F::Edit_DLC, "x"}}, true,
     Outcome::ConversionError, "'x' is not a valid integer value",
     {{F::Edit_MsgID, "000"}, {F::Edit_MODE, "0"}, {F::Edit_RTR, "0"}}},
    {"sign in DLC", {{F::Edit_DLC, "-"}}, true, Outcome::ConversionError,
     "'-' is not a valid integer value", {}},
    {"bad identifier, composed", {{F::Edit_MsgID, "7G"}, {F::Edit_MODE, ""}}, true,
     Outcome::ConversionError, "'$7G' is not a valid integer value", {}},
    {"typed text goes out unchanged",
     {{F::SendEdit, "hello T"}, {F::Edit_MODE, ""}, {F::Edit_DLC, "x"}}, false, Outcome::Sent,
     "hello T", {}},
    {"typed path fills the identifier first", {{F::Edit_MsgID, ""}, {F::SendEdit, "t1230"}}, false,
     Outcome::Sent, "t1230", {{F::Edit_MsgID, "000"}}},
    {"typed empty text", {{F::SendEdit, ""}}, false, Outcome::Sent, "", {}},
    {"typed Latin-1 text, one byte per character", {{F::SendEdit, "caf\xC3\xA9"}}, false,
     Outcome::Sent, "caf\xE9", {}},
    {"typed text stopped by a bad identifier", {{F::Edit_MsgID, "XYZ"}, {F::SendEdit, "t1230"}},
     false, Outcome::ConversionError, "'$XYZ' is not a valid integer value", {}},
    {"typed text outside Latin-1", {{F::SendEdit, "\xD0\x96"}}, false, Outcome::UnsendableText,
     "SendEdit holds a character that is not single-byte (Latin-1): '\xD0\x96'", {}},
};

TEST(Composer, SendCases) {
    constexpr uint8_t kPort = 4;
    for (const SendCase &c : kSendCases) {
        SCOPED_TRACE(c.name);
        uart_double::reset();
        PlainFields fields;
        fields.texts = with(kStartTexts, c.given);
        fields.checked = c.checked;

        // Stays Sent unless a catch below changes it; an exception of another type leaves the loop
        // and fails the test.
        Outcome outcome = Outcome::Sent;
        std::string message;
        try {
            sendMessage(fields, kPort);
        } catch (const ConversionError &e) {
            outcome = Outcome::ConversionError;
            message = e.what();
        } catch (const UnsendableText &e) {
            outcome = Outcome::UnsendableText;
            message = e.what();
        }

        // Taken after the catch blocks so that failures are checked too: a command that throws
        // must not have sent anything first.
        const auto sends = uart_double::calls();
        EXPECT_EQ(outcome, c.outcome);
        if (c.outcome == Outcome::Sent) {
            // Stops the test here on a mismatch, since the checks below read sends[0].
            ASSERT_EQ(sends.size(), 1u);
            EXPECT_EQ(sends[0].function, uart_double::Function::Send_Cmd);
            EXPECT_EQ(sends[0].port, kPort);
            EXPECT_EQ(sends[0].text, c.expected);
            EXPECT_EQ(sends[0].args, std::vector<uint32_t>{0}) << "flags";
        } else {
            EXPECT_EQ(message, c.expected);
            EXPECT_TRUE(sends.empty());
        }
        // Compares the full map, so a field changed without being listed in after fails too. In
        // the DLC 2 case with G1 in Edit_D5, that text must still be there.
        EXPECT_EQ(fields.texts, with(with(kStartTexts, c.given), c.after));
    }
}

TEST(ModeLimit, OnlyExactlyZeroGivesThree) {
    // The text counts as it stands, not as a number: 00, or a blank beside the 0, gives 8 although
    // the value is zero. The limits match the widths the send cases pad to, 3 digits for 11 bits
    // and 8 for 29.
    const std::pair<const char *, int> cases[] = {
        {"0", 3}, {"1", 8}, {"", 8}, {"O", 8}, {" ", 8}, {"00", 8}, {" 0", 8}, {"0 ", 8},
    };
    for (const auto &[mode, limit] : cases)
        EXPECT_EQ(msgIdLimitForMode(mode), limit) << "'" << mode << "'";
}

}  // namespace
}  // namespace cantester
