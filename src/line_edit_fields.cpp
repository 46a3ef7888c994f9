/*
 * Maps the composer's reads and writes of message fields onto the window's line edits, with a
 * Field's numeric value as the array index.
 */
#include "line_edit_fields.h"

#include <QCheckBox>
#include <QLineEdit>

namespace cantester {

// Only pointers and a reference are kept, so the widgets must outlive this object.
LineEditFields::LineEditFields(const Edits &edits, const QCheckBox &useCANMessage)
    : edits_(edits), useCANMessage_(useCANMessage) {}

std::string LineEditFields::text(Field field) const {
    return edits_[static_cast<std::size_t>(field)]->text().toStdString();
}

void LineEditFields::setText(Field field, const std::string &text) {
    edits_[static_cast<std::size_t>(field)]->setText(QString::fromStdString(text));
}

bool LineEditFields::useCANMessage() const {
    return useCANMessage_.isChecked();
}

}  // namespace cantester
