// The window right after start-up, its tab chain, and how it takes resizing
// and the Enter and Esc keys.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "link.h"
#include "settings_combo.h"
#include "traffic.h"
#include "traffic_view.h"
#include "window_fixture.h"
#include "window_tests.h"

// Each test gets the window freshly started and stopped again afterwards, so a test may open the
// port or resize without upsetting the next.
class StartUpTest : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.start()); }
    void cleanup() { window.stop(); }

    void onlyCloseAndSendStartDisabled() {
        // The pattern is tied to the start of the object name, so unnamed widgets inside the
        // controls are left out. The count of 45 guards the loop below: a control that is renamed
        // or missing would otherwise go unchecked. Adding a control with such a prefix means
        // raising the count.
        const QList<QWidget *> controls = window->findChildren<QWidget *>(
            QRegularExpression(QStringLiteral("^(GroupBox|Label|Button_|Combo_|Edit_|SendEdit|"
                                              "CANCheckBox|ListView1)")));
        QCOMPARE(controls.size(), 45);
        for (const QWidget *control : controls) {
            const bool disabledAsBuilt = control == window->Button_CloseCOM || control == window->Button_Send;
            // The inequality checks both directions at once: the two listed buttons must be
            // disabled and the others enabled. The object name in the message tells which control
            // failed.
            QVERIFY2(control->isEnabled() != disabledAsBuilt, qPrintable(control->objectName()));
        }
    }

    void fieldsHoldTheirStartTexts() {
        QVERIFY(window->CANCheckBox->isChecked());
        QCOMPARE(window->Edit_MsgID->text(), QStringLiteral("7FF"));
        QCOMPARE(window->Edit_MODE->text(), QStringLiteral("0"));
        QCOMPARE(window->Edit_RTR->text(), QStringLiteral("0"));
        QCOMPARE(window->Edit_DLC->text(), QStringLiteral("0"));
        for (const QLineEdit *data : {window->Edit_D0, window->Edit_D1, window->Edit_D2, window->Edit_D3,
                                      window->Edit_D4, window->Edit_D5, window->Edit_D6, window->Edit_D7})
            QCOMPARE(data->text(), QStringLiteral("00"));
        QVERIFY(window->SendEdit->text().isEmpty());
        QCOMPARE(window.traffic().rowCount(), 0);
    }

    void combosShowTheDefaultSettings() {
        // These are the texts the operator sees; the numbers behind them are checked further down,
        // for example "NONE" as parity 0 and "1" as stop bits 0.
        const std::pair<const cantester::SettingsCombo *, const char *> shown[] = {
            {window->Combo_COMPort, "COM1"},  {window->Combo_COMBaud, "115200"},
            {window->Combo_COMData, "8"},     {window->Combo_COMParity, "NONE"},
            {window->Combo_COMStop, "1"}};
        for (const auto &[combo, text] : shown) {
            QCOMPARE(combo->currentText(), QLatin1String(text));
            // The boxes are editable, so the right text alone would not prove that an item is
            // selected. This compares the text of the current item as well.
            QCOMPARE(combo->itemText(combo->currentIndex()), QLatin1String(text));
        }
        QCOMPARE(cantester::COMSettings.Port, 1);
        QCOMPARE(cantester::COMSettings.Baud, 115200);
        QCOMPARE(cantester::COMSettings.DataBits, 8);
        QCOMPARE(cantester::COMSettings.Parity, 0);
        QCOMPARE(cantester::COMSettings.StopBits, 0);
        QVERIFY(!cantester::COMOpened);
        // Starting the window must not touch the port: the double has recorded no call at all.
        QVERIFY(uart_double::calls().empty());
    }

    void windowIsForm1WithItsIconAndFont() {
        // Form1 must point at the very window the fixture started, not at a second one.
        QCOMPARE(Form1, &*window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
        // QFontInfo names the font actually in use, which can differ from the one asked for.
        // Either of the two families is accepted.
        const QString family = QFontInfo(window->font()).family();
        QVERIFY2(family == QLatin1String("DejaVu Sans") || family == QLatin1String("Liberation Sans"),
                 qPrintable(family));
        QCOMPARE(window->font().pointSize(), 8);
        // Laid out for a font 13 pixels high, scaled by the font in use.
        const double scale = QFontMetrics(window->font()).height() / 13.0;
        // The position is that of the frame and is not scaled, unlike the sizes below.
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(182, 77));
        // With a font 15 pixels high the scale is 15/13, so 750 by 593 becomes 865 by 684.
        QCOMPARE(window->size(), QSize(qRound(750 * scale), qRound(593 * scale)));
        // Position and size are each scaled and rounded on their own. At 15/13, 304, 176, 89 and
        // 25 become 351, 203, 103 and 29.
        QCOMPARE(window->Button_Clear->geometry(),
                 QRect(qRound(304 * scale), qRound(176 * scale), qRound(89 * scale), qRound(25 * scale)));
    }

    // Each list starts with the control after the starting button and ends with that button, so it
    // covers one full round. Disabled controls take no focus, which is why the two states have
    // different lists.
    void tabChain_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("visited");
        const QStringList messageFields{
            "Edit_MsgID", "Edit_MODE", "Edit_RTR", "Edit_DLC", "Edit_D0", "Edit_D1", "Edit_D2",
            "Edit_D3",    "Edit_D4",   "Edit_D5",  "Edit_D6",  "Edit_D7"};
        // Closed, the round has 22 stops: Close COM and Send are left out.
        QTest::newRow("closed: from Open COM, Close COM and Send passed over")
            << false
            << QStringList{"Combo_COMPort", "Combo_COMData", "Combo_COMParity", "Combo_COMStop",
                           "Combo_COMBaud", "Button_Exit"} +
                   messageFields +
                   QStringList{"SendEdit", "CANCheckBox", "Button_Clear", "Button_OpenCOM"};
        // Open, it has 18: Send joins in, while Open COM and the five settings boxes drop out.
        QTest::newRow("open: from Close COM, Open COM and the settings passed over")
            << true
            << QStringList{"Button_Exit"} + messageFields +
                   QStringList{"Button_Send", "SendEdit", "CANCheckBox", "Button_Clear",
                               "Button_CloseCOM"};
    }

    void tabChain() {
        QFETCH(bool, open);
        QFETCH(QStringList, visited);
        if (open) QTest::mouseClick(window->Button_OpenCOM, Qt::LeftButton);
        // The start must be enabled in the state under test: opening the port disables Open COM
        // and enables Close COM.
        QWidget *start = open ? window->Button_CloseCOM : window->Button_OpenCOM;
        QCOMPARE(tabChainFrom(start), visited);
    }

    void firstEnabledControlHasFocus() {
        QCOMPARE(QApplication::focusWidget(), window->Button_OpenCOM);
    }

    void resizingMovesNothingAndSmallBringsScrollBars() {
        auto *area = window->findChild<QScrollArea *>();
        QVERIFY(area);
        const QRect exit = window->Button_Exit->geometry();
        // Measured against the scrolled content and not the window, so that scrolling alone would
        // not change it.
        const QPoint listOnClient = window->ListView1->mapTo(area->widget(), QPoint());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());

        window->resize(400, 300);
        // The scroll bars follow once the resize has been laid out, so the first is waited for;
        // the second can then be checked at once.
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(window->Button_Exit->geometry(), exit);

        window->resize(1000, 800);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(window->Button_Exit->geometry(), exit);
        QCOMPARE(window->ListView1->mapTo(area->widget(), QPoint()), listOnClient);
        // The content must stay in the top left corner of the larger window, neither centred nor
        // still scrolled from the small size.
        QCOMPARE(area->widget()->pos(), QPoint(0, 0));
    }

    // Dialogs commonly give Enter to a default button and Esc to closing. Three kinds of control
    // take the keys in turn, since each handles them in its own way before they reach the window.
    void enterAndEscPressNoButton() {
        for (QWidget *focus : {static_cast<QWidget *>(window->Edit_MsgID),
                               static_cast<QWidget *>(window->Combo_COMPort),
                               static_cast<QWidget *>(window->CANCheckBox)}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Return);
            QTest::keyClick(focus, Qt::Key_Enter);
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        // A closed window, a recorded call or an open port would each show that a key had acted as
        // a button.
        QVERIFY(window->isVisible());
        QVERIFY(uart_double::calls().empty());
        QVERIFY(!cantester::COMOpened);
    }
};

WINDOW_TEST(StartUpTest)
#include "startup_test.moc"
