// The message fields of the window as the composer reads and writes them.
#pragma once

#include <array>

#include "composer.h"

class QCheckBox;
class QLineEdit;

namespace cantester {

class LineEditFields : public MessageFields {
public:
    // One edit for each Field, in the order of the enumeration.
    using Edits = std::array<QLineEdit *, 13>;

    LineEditFields(const Edits &edits, const QCheckBox &useCANMessage);

    std::string text(Field field) const override;
    void setText(Field field, const std::string &text) override;
    bool useCANMessage() const override;

private:
    Edits edits_;
    const QCheckBox &useCANMessage_;
};

}  // namespace cantester
