// Send's steps over the message fields, free of any widget.
#pragma once

#include <cstdint>
#include <string>

#include "fields.h"       // ConversionError
#include "single_byte.h"  // UnsendableText

namespace cantester {

enum class Field {
    Edit_MsgID, Edit_MODE, Edit_RTR, Edit_DLC,
    Edit_D0, Edit_D1, Edit_D2, Edit_D3, Edit_D4, Edit_D5, Edit_D6, Edit_D7,
    SendEdit,
};

// The controls Send reads and writes. Texts are UTF-8.
class MessageFields {
public:
    virtual ~MessageFields() = default;
    virtual std::string text(Field field) const = 0;
    virtual void setText(Field field, const std::string &text) = 0;
    virtual bool useCANMessage() const = 0;  // CANCheckBox checked
};

// Button_SendClick: fills, composes, writes SendEdit and calls
// Send_Cmd(port, text, 0) once. Throws ConversionError (from fields.h) or
// UnsendableText before anything is sent; fills made until then stay.
void sendMessage(MessageFields &fields, uint8_t port);

// Typing limit of Edit_MsgID for a text of Edit_MODE: exactly "0" gives 3,
// anything else (empty included) 8.
int msgIdLimitForMode(const std::string &modeText) noexcept;

}  // namespace cantester
