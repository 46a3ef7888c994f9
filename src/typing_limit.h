// The number of characters the operator may type or paste into an edit.
#pragma once

#include <QClipboard>
#include <QObject>

class QContextMenuEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace cantester {

// Unlike QLineEdit::setMaxLength, which also cuts text set by code and text
// already there, this restrains only what the operator enters: typed keys,
// input-method commits and the three ways of pasting (keys, context menu,
// middle button). An entry that would make the text longer than the limit,
// counting the selection it replaces, gets only the characters that still fit,
// a typed key none. Deleting is always allowed, so an 8-digit identifier
// survives a limit of 3 and can be shortened.
class TypingLimit : public QObject {
    Q_OBJECT
public:
    // Watches `edit`, which owns it. Dropping text on the edit is turned off:
    // it would insert past the limit.
    TypingLimit(QLineEdit *edit, int limit);

    void setLimit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Characters that may be added once `replaced` of the present ones give way.
    qsizetype room(qsizetype replaced) const;
    bool refuseKey(const QKeyEvent &event) const;
    bool trimInputMethod(const QInputMethodEvent &event);
    void paste(QClipboard::Mode mode, bool overSelection);
    void showContextMenu(const QContextMenuEvent &event);

    QLineEdit *edit_;
    int limit_;
};

}  // namespace cantester
