#include "settings_combo.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

namespace cantester {

SettingsCombo::SettingsCombo(const QStringList &items, QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    addItems(items);
    setCurrentIndex(-1);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString &text) {
        selectItemOfText(text);
        emit changed();
    });
}

void SettingsCombo::selectItemOfText(const QString &text) {
    const int index = findText(text, Qt::MatchFixedString);  // whole text, any case
    if (index == currentIndex()) return;
    // setCurrentIndex rewrites the edit's text (and empties it for -1): keep
    // what the operator sees, cursor and inline completion included, and keep
    // the passing texts from emitting.
    QLineEdit *edit = lineEdit();
    const int cursor = edit->cursorPosition();
    const int anchor = !edit->hasSelectedText()           ? cursor
                       : cursor == edit->selectionStart() ? edit->selectionEnd()
                                                          : edit->selectionStart();
    const QSignalBlocker quiet(edit);
    setCurrentIndex(index);
    if (index == -1) edit->setText(text);
    edit->setSelection(anchor, cursor - anchor);
}

}  // namespace cantester
