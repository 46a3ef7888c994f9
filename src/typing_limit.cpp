/*
 * Enforces a character limit on what is typed or pasted into a line edit, by filtering the edit's
 * events before it sees them. Keys, input-method commits and pastes each ask room() how many
 * characters still fit, and are then blocked, shortened or let through. Returning true from
 * eventFilter swallows the event; false leaves it to the edit's own handling.
 */
#include "typing_limit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace cantester {

TypingLimit::TypingLimit(QLineEdit *edit, int limit) : QObject(edit), edit_(edit), limit_(limit) {
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
}

qsizetype TypingLimit::room(qsizetype replaced) const {
    // Negative when the text is already past the limit: 8 characters under a limit of 3 give 3 -
    // (8 - 0) = -5, and 3 once all 8 are replaced.
    return limit_ - (edit_->text().size() - replaced);
}

bool TypingLimit::eventFilter(QObject *watched, QEvent *event) {
    if (watched != edit_ || edit_->isReadOnly()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (key.matches(QKeySequence::Paste)) {
            // Qt's line edit pastes the X11 selection on Ctrl+Shift+Insert.
            const bool selection = key.key() == Qt::Key_Insert &&
                                   key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            paste(selection ? QClipboard::Selection : QClipboard::Clipboard, true);
            return true;
        }
        return refuseKey(key);
    }
    case QEvent::InputMethod:
        return trimInputMethod(static_cast<const QInputMethodEvent &>(*event));
    case QEvent::MouseButtonRelease:
        // The middle button pastes the X11 selection at the cursor.
        if (static_cast<const QMouseEvent &>(*event).button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            paste(QClipboard::Selection, false);
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        showContextMenu(static_cast<const QContextMenuEvent &>(*event));
        return true;
    default:
        return false;
    }
}

bool TypingLimit::refuseKey(const QKeyEvent &event) const {
    // The keys that QLineEdit turns into text.
    const QString text = event.text();
    // Backspace, arrows and the like carry empty or unprintable text, so they pass whatever the
    // length.
    if (text.isEmpty() || !text.front().isPrint()) return false;
    return text.size() > room(edit_->selectedText().size());
}

bool TypingLimit::trimInputMethod(const QInputMethodEvent &event) {
    const QString commit = event.commitString();
    // A commit can replace the selection and also a stretch of neighbouring text, so both count as
    // giving way.
    const qsizetype fits = room(edit_->selectedText().size() + event.replacementLength());
    if (commit.size() <= fits) return false;
    QInputMethodEvent trimmed(event.preeditString(), event.attributes());
    trimmed.setCommitString(commit.left(qMax<qsizetype>(fits, 0)), event.replacementStart(),
                            event.replacementLength());
    QCoreApplication::sendEvent(edit_, &trimmed);
    return true;
}

void TypingLimit::paste(QClipboard::Mode mode, bool overSelection) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!overSelection) edit_->deselect();
    const qsizetype fits = room(edit_->selectedText().size());
    // With no room left nothing changes, not even the selection.
    if (!text.isEmpty() && fits <= 0) return;
    // insert() also replaces the selection. With "12" present, a limit of 3 and nothing selected,
    // fits is 1 and pasting "ABC" adds only "A".
    edit_->insert(text.left(fits));
}

void TypingLimit::showContextMenu(const QContextMenuEvent &event) {
    // The standard menu, with its Paste through the limit. Its actions have no
    // names; Paste is known by the caption QLineEdit gives it.
    QMenu *menu = edit_->createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
        // Cuts off the edit's own paste slot, so a click runs the limited paste alone and not
        // both.
        action->disconnect(edit_);
        connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard, true); });
    }
    // popup() returns at once and the caller owns the menu, so it has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
}

}  // namespace cantester
