/*
 * Builds one command from the operator's fields and passes it to Send_Cmd. Without the CAN option
 * the text of SendEdit is the command; with it, the frame is composed from the other fields and
 * shown in SendEdit before it goes out.
 */
#include "composer.h"

#include "uart.h"

namespace cantester {
namespace {

constexpr uint32_t kMaxStandardID = 0x7FF;
constexpr uint32_t kMaxExtendedID = 0x1FFFFFFF;
constexpr int32_t kMaxDLC = 8;

constexpr Field kDataFields[8] = {Field::Edit_D0, Field::Edit_D1, Field::Edit_D2, Field::Edit_D3,
                                  Field::Edit_D4, Field::Edit_D5, Field::Edit_D6, Field::Edit_D7};

// An empty field gets its neutral text, written back where the operator sees it.
std::string filledText(MessageFields &fields, Field field, const char *neutral) {
    std::string text = fields.text(field);
    if (text.empty()) {
        text = neutral;
        fields.setText(field, text);
    }
    return text;
}

}  // namespace

void sendMessage(MessageFields &fields, uint8_t port) {
    // Read before the branch, so a bad Edit_MsgID stops a plain text send too, and an empty one is
    // filled either way.
    uint32_t id = readHex(filledText(fields, Field::Edit_MsgID, "000"));

    if (!fields.useCANMessage()) {
        const std::string bytes = singleByteText(fields.text(Field::SendEdit));
        Send_Cmd(port, bytes.c_str(), 0);
        return;
    }

    // Any text other than exactly "0" selects the 29-bit form.
    const bool extended = filledText(fields, Field::Edit_MODE, "0") != "0";
    const bool remote = filledText(fields, Field::Edit_RTR, "0") != "0";

    std::string text = extended ? (remote ? "E" : "e") : (remote ? "T" : "t");
    const uint32_t maxID = extended ? kMaxExtendedID : kMaxStandardID;
    if (id > maxID) id = maxID;
    text += writeHex(id, extended ? 8 : 3);

    int32_t dlc = readDecimalDigit(filledText(fields, Field::Edit_DLC, "0"));
    // Of the digits 0-9 only 9 gets here; it becomes 0, not 8, and the field shows the change.
    if (dlc > kMaxDLC) {
        dlc = 0;
        fields.setText(Field::Edit_DLC, "0");
    }
    text += static_cast<char>('0' + dlc);

    if (!remote) {
        // Fields past the DLC are neither read nor filled, so bad text there does not stop the
        // send.
        for (int32_t i = 0; i < dlc; ++i)
            text += writeHex(readHex(filledText(fields, kDataFields[i], "00")), 2);
    }

    fields.setText(Field::SendEdit, text);
    Send_Cmd(port, text.c_str(), 0);
}

int msgIdLimitForMode(const std::string &modeText) noexcept {
    return modeText == "0" ? 3 : 8;
}

}  // namespace cantester
