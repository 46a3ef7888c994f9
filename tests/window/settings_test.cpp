// The five settings combo boxes: items picked and texts typed, and the values
// they give COMSettings.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "link.h"
#include "settings_combo.h"
#include "window_fixture.h"
#include "window_tests.h"

namespace {

using Setting = int32_t cantester::TCOMSettings::*;

// Looks the box up by object name, so a data row can name it as text. Gives null when no
// SettingsCombo has that name.
cantester::SettingsCombo *combo(const WindowFixture &window, const QString &name) {
    return window->findChild<cantester::SettingsCombo *>(name);
}

}  // namespace

// Lets a pointer to a member of TCOMSettings travel through a QTest data column and come back out
// of QFETCH.
Q_DECLARE_METATYPE(Setting)

class SettingsTest : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    // Qt Test calls init before every data row, so picks made in one row do not carry over in the
    // window to the next. A failure here skips the row.
    void init() { QVERIFY(window.start()); }
    void cleanup() { window.stop(); }

    // The position in each list is the combo's item index, and the number there is what the
    // setting must hold. For baud, item 3 must give 57600.
    void itemsGiveTheirSettings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("port") << "Combo_COMPort" << &cantester::TCOMSettings::Port
                              << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("baud") << "Combo_COMBaud" << &cantester::TCOMSettings::Baud
                              << QList<int>{9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
        QTest::newRow("data bits") << "Combo_COMData" << &cantester::TCOMSettings::DataBits
                                   << QList<int>{5, 6, 7, 8};
        QTest::newRow("parity") << "Combo_COMParity" << &cantester::TCOMSettings::Parity
                                << QList<int>{0, 1, 2};
        // The setting is a code and not a number of stop bits: the item shown as "1" gives 0.
        QTest::newRow("stop bits") << "Combo_COMStop" << &cantester::TCOMSettings::StopBits
                                   << QList<int>{0, 1, 2};
    }

    // Walks each list with the arrow keys, up from the last item to the first,
    // so that every item is picked after a different one.
    void itemsGiveTheirSettings() {
        QFETCH(QString, name);
        QFETCH(Setting, setting);
        QFETCH(QList<int>, values);
        cantester::SettingsCombo *box = combo(window, name);
        box->setFocus();
        // As many presses as there are items reach the last one from any start, since the
        // selection stops at the end of the list and does not wrap round.
        for (int step = 0; step < box->count(); ++step) QTest::keyClick(box, Qt::Key_Down);
        for (int index = box->count() - 1; index >= 0; --index) {
            QCOMPARE(box->currentIndex(), index);
            // The member pointer picks the field, so one loop serves all five boxes. The setting
            // is read straight after the key, with no wait: it must follow the pick at once.
            QCOMPARE(cantester::COMSettings.*setting, values[index]);
            QTest::keyClick(box, Qt::Key_Up);
        }
    }

    void itemPickedFromTheOpenList() {
        cantester::SettingsCombo *box = window->Combo_COMBaud;
        box->showPopup();
        QAbstractItemView *list = box->view();
        // The list is a popup of its own, so showing and hiding it are waited for instead of being
        // checked once.
        QTRY_VERIFY(list->isVisible());
        // Row 0 is 9600, which differs from the 115200 set at start-up, so the last check cannot
        // pass without a real pick.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("9600"));
        QCOMPARE(cantester::COMSettings.Baud, 9600);
    }

    // The port list has nine items, one more than fits. With the list at its top, the first pixel
    // row must belong to row 0 (COM1) and the last to row 7 (COM8).
    void openListShowsEightItems() {
        cantester::SettingsCombo *ports = window->Combo_COMPort;
        ports->showPopup();
        QAbstractItemView *list = ports->view();
        QTRY_VERIFY(list->isVisible());
        list->scrollToTop();
        const QWidget *rows = list->viewport();
        QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 0);
        QCOMPARE(list->indexAt(QPoint(1, rows->height() - 1)).row(), 7);  // COM9 scrolls
        ports->hidePopup();
    }

    // In each row pickedFirst selects an item whose value differs from the expected one, so a
    // setting left untouched by typing would fail. An index of -1 means that the text matches no
    // item, and the setting then takes a fixed fallback value.
    void typedText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pickedFirst");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("index");
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<int>("value");
        const Setting port = &cantester::TCOMSettings::Port;
        const Setting baud = &cantester::TCOMSettings::Baud;
        // Item 2 first makes the port 3; typing COM0, which is no item, must bring it to 1 and
        // leave the typed text as it is.
        QTest::newRow("no item: port 1") << "Combo_COMPort" << 2 << "COM0" << "COM0" << -1 << port << 1;
        QTest::newRow("no item: baud 921600") << "Combo_COMBaud" << 0 << "1234" << "1234" << -1 << baud << 921600;
        QTest::newRow("no item: data bits 8") << "Combo_COMData" << 0 << "9" << "9" << -1
                                              << &cantester::TCOMSettings::DataBits << 8;
        QTest::newRow("no item: parity 0") << "Combo_COMParity" << 2 << "MARK" << "MARK" << -1
                                           << &cantester::TCOMSettings::Parity << 0;
        QTest::newRow("no item: stop bits 0") << "Combo_COMStop" << 2 << "3" << "3" << -1
                                              << &cantester::TCOMSettings::StopBits << 0;
        QTest::newRow("an item typed in full") << "Combo_COMBaud" << 0 << "57600" << "57600" << 3 << baud << 57600;
        // The text takes the item's own spelling: "com5" becomes "COM5", item 4, port 5.
        QTest::newRow("an item in any case") << "Combo_COMPort" << 0 << "com5" << "COM5" << 4 << port << 5;
        QTest::newRow("completed from the first digit") << "Combo_COMBaud" << 0 << "2" << "230400" << 5 << baud << 230400;
        QTest::newRow("past the completion") << "Combo_COMBaud" << 0 << "23" << "230400" << 5 << baud << 230400;
        // After "2" the box shows 230400 with the added "30400" selected. The "4" replaces that
        // selection, leaving "24", which starts no item, so the baud rate falls back to 921600.
        QTest::newRow("a completion typed over") << "Combo_COMBaud" << 0 << "24" << "24" << -1 << baud << 921600;
    }

    void typedText() {
        QFETCH(QString, name);
        QFETCH(int, pickedFirst);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, index);
        QFETCH(Setting, setting);
        QFETCH(int, value);
        cantester::SettingsCombo *box = combo(window, name);
        const int items = box->count();
        box->setCurrentIndex(pickedFirst);
        box->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(box->currentIndex(), index);
        // Compared before Return is pressed: the setting follows the typing itself and needs no
        // confirmation.
        QCOMPARE(cantester::COMSettings.*setting, value);

        // An editable QComboBox adds unknown text to its list on Return by default, so the item
        // count is compared with the one taken before typing.
        QTest::keyClick(box, Qt::Key_Return);  // and typed text never becomes an item
        QCOMPARE(box->count(), items);
        QCOMPARE(box->currentIndex(), index);
    }

    // Here the boxes are changed by code and not by keys, and the settings must follow all the
    // same. Items 3, 0, 1, 2 and 2 stand for port 4, 9600 baud, 6 data bits, parity 2 and stop
    // bits 2.
    void settingsAreUsedByOpen() {
        window->Combo_COMPort->setCurrentIndex(3);
        window->Combo_COMBaud->setCurrentIndex(0);
        window->Combo_COMData->setCurrentIndex(1);
        window->Combo_COMParity->setCurrentIndex(2);
        window->Combo_COMStop->setCurrentIndex(2);
        QTest::mouseClick(window->Button_OpenCOM, Qt::LeftButton);
        const auto opens = uart_double::callsOf(uart_double::Function::Open_Com);
        // The count is checked first because QCOMPARE leaves the test on failure, so opens[0] is
        // never read from an empty list.
        QCOMPARE(opens.size(), 1u);
        QCOMPARE(opens[0].port, 4);
        // The order of the arguments is baud, data bits, parity, stop bits; the port is recorded
        // separately.
        QCOMPARE(opens[0].args, (std::vector<uint32_t>{9600, 6, 2, 2}));
    }
};

WINDOW_TEST(SettingsTest)
#include "settings_test.moc"
