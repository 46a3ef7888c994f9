// Typing limits: they restrain what the operator types and pastes, never text
// set by code or already there.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "window_fixture.h"
#include "window_tests.h"

namespace {

// Gives null when no line edit has that name.
QLineEdit *field(const WindowFixture &window, const QString &name) {
    return window->findChild<QLineEdit *>(name);
}

// With everything selected the first character replaces the old text, so the field's full limit is
// free for typing.
void typeOver(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

// Text can enter a field by key, paste shortcut, context menu, input method or code. These tests
// cover each way, since a limit on one does not by itself hold for the others.
class TypingTest : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.start()); }
    void cleanup() { window.stop(); }

    void typing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // The old text is selected and therefore does not count against the limit: three
        // characters go in and the remaining six are dropped.
        QTest::newRow("identifier: 3 over the selection") << "Edit_MsgID" << "7FF" << true << "123456789" << "123";
        QTest::newRow("identifier: none past a full field") << "Edit_MsgID" << "7FF" << false << "1" << "7FF";
        // Eight characters are already past the limit of 3. None is added, but none is cut off
        // either.
        QTest::newRow("identifier: none past a longer text") << "Edit_MsgID" << "12345678" << false << "9" << "12345678";
        QTest::newRow("MODE: 1") << "Edit_MODE" << "0" << true << "123" << "1";
        QTest::newRow("RTR: 1") << "Edit_RTR" << "0" << true << "123" << "1";
        QTest::newRow("DLC: 1") << "Edit_DLC" << "0" << true << "123" << "1";
        for (int n = 0; n < 8; ++n) {
            const QString name = QStringLiteral("Edit_D%1").arg(n);
            // The row name is built for this statement only; newRow keeps its own copy.
            QTest::newRow(qPrintable(name + ": 2")) << name << "00" << true << "ABC" << "AB";
        }
        // One character is kept, so only one more fits: "0" and "1" make "01", and the "2" is
        // dropped.
        QTest::newRow("data: 2 after one kept") << "Edit_D3" << "0" << false << "12" << "01";
        // Sixty characters, far more than the other fields take, to show that SendEdit has no such
        // limit.
        const QString command(60, QLatin1Char('z'));
        QTest::newRow("SendEdit: any length") << "SendEdit" << "" << false << command << command;
    }

    void typing() {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QLineEdit *edit = field(window, name);
        QVERIFY(edit);
        // setText leaves the cursor at the end, so without a selection the typed text is added
        // after it.
        edit->setText(before);
        if (selectAll) edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), after);
    }

    // Mode 0 allows three typed characters, yet a text set by code keeps all eight. Deleting must
    // also work while the text is still too long: seven characters remain after Backspace.
    void textSetByCodeIsKeptAndCanBeShortened() {
        window->Edit_MsgID->setText(QStringLiteral("1FFFFFFF"));
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("1FFFFFFF"));
        window->Edit_MsgID->end(false);
        QTest::keyClick(window->Edit_MsgID, Qt::Key_Backspace);
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("1FFFFFF"));
    }

    void eightDigitsTypedIn29BitModeSurviveMode0() {
        typeOver(window->Edit_MODE, QStringLiteral("1"));
        // Mode 1 raises the limit to eight, so the ninth character, 9, is dropped.
        typeOver(window->Edit_MsgID, QStringLiteral("1FFFFFFF9"));
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("1FFFFFFF"));

        // Going back to mode 0 lowers the limit to 3 without cutting the text. From then on
        // nothing more can be typed at its end.
        typeOver(window->Edit_MODE, QStringLiteral("0"));
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("1FFFFFFF"));
        window->Edit_MsgID->end(false);
        QTest::keyClicks(window->Edit_MsgID, QStringLiteral("1"));
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("1FFFFFFF"));

        // The port has to be open first, because Send starts out disabled.
        QTest::mouseClick(window->Button_OpenCOM, Qt::LeftButton);
        QTest::mouseClick(window->Button_Send, Qt::LeftButton);
        // In mode 0 the command carries three identifier digits: 1FFFFFFF goes out as 7FF, its low
        // 11 bits, while the field itself keeps its text.
        QCOMPARE(window->SendEdit->text(), QStringLiteral("t7FF0"));
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("1FFFFFFF"));
    }

    void modeFilledBySendBringsBackLimit3() {
        window->Edit_MODE->clear();  // an empty MODE gives 8, as 29 bits do
        // Five characters fit, which shows that the limit is no longer 3.
        typeOver(window->Edit_MsgID, QStringLiteral("12345"));
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("12345"));
        QTest::mouseClick(window->Button_OpenCOM, Qt::LeftButton);
        QTest::mouseClick(window->Button_Send, Qt::LeftButton);
        // Send writes 0 into the empty MODE field. That change is made by code, and the
        // identifier's limit must follow it as it follows typing.
        QCOMPARE(window->Edit_MODE->text(), QStringLiteral("0"));
        typeOver(window->Edit_MsgID, QStringLiteral("ABCDE"));
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("ABC"));
    }

    void pasteKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("after");
        // The clipboard holds ABCDEF. A paste is shortened to the room left and not refused: three
        // characters fit over the selection.
        QTest::newRow("identifier: Ctrl+V, what fits") << "Edit_MsgID" << true << QKeySequence(Qt::CTRL | Qt::Key_V) << "ABC";
        // Without a selection the field is already full, so the paste changes nothing.
        QTest::newRow("identifier: nothing past a full field") << "Edit_MsgID" << false << QKeySequence(Qt::CTRL | Qt::Key_V) << "7FF";
        QTest::newRow("data: Shift+Insert") << "Edit_D0" << true << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << "AB";
        QTest::newRow("SendEdit: all") << "SendEdit" << false << QKeySequence(Qt::CTRL | Qt::Key_V) << "ABCDEF";
    }

    void pasteKeys() {
        QFETCH(QString, name);
        QFETCH(bool, selectAll);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, after);
        QApplication::clipboard()->setText(QStringLiteral("ABCDEF"));
        QLineEdit *edit = field(window, name);
        // Puts the cursor at the end with nothing selected, so that a row without selectAll adds
        // text instead of replacing it.
        edit->end(false);
        if (selectAll) edit->selectAll();
        QTest::keySequence(edit, keys);
        QCOMPARE(edit->text(), after);
    }

    void pasteFromContextMenu() {
        QApplication::clipboard()->setText(QStringLiteral("ABCDEF"));
        QLineEdit *edit = window->Edit_MsgID;
        edit->selectAll();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        // The event is sent straight to the field, as a right click would produce it.
        QApplication::sendEvent(edit, &event);
        QMenu *menu = nullptr;
        // Each retry assigns the active popup to menu; the cast gives null until a QMenu is open.
        // The outer parentheses mark the assignment as intended.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
            // Only the start is compared, because the action's text can also carry its shortcut.
            return action->text().startsWith(QLatin1String("&Paste"));
        });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        // Triggering the action from code does not close the menu, and an open popup would keep
        // taking the input meant for later tests.
        menu->close();
        QCOMPARE(edit->text(), QStringLiteral("ABC"));
    }

    // An input method delivers its text as one event and not as key presses, so a limit kept only
    // on keys would miss it. Of the six characters committed to the empty field, three remain.
    void inputMethodCommitIsCut() {
        window->Edit_MsgID->clear();
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("ABCDEF"));
        QApplication::sendEvent(window->Edit_MsgID, &event);
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("ABC"));
    }
};

WINDOW_TEST(TypingTest)
#include "typing_test.moc"
