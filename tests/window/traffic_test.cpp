// Send and Clear through their buttons, the standard error box of a failed
// Send, and ListView1's settings.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "traffic.h"
#include "traffic_view.h"
#include "window_fixture.h"
#include "window_tests.h"

using uart_double::Function;

namespace {

// Sets the identifier alone, which is enough for tests that only tell rows apart.
cantester::TCANMessage message(uint32_t id) {
    cantester::TCANMessage msg;
    msg.ID = id;
    return msg;
}

// Reads the text as displayed. Column 0 is the row number and column 2 the identifier.
QString cell(const cantester::TrafficModel &model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

}  // namespace

// Two ways of filling the list are used: lines pushed into the double take the whole receiving
// path, while addMessage puts a row straight into the model when only the view matters.
class TrafficTest : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.start()); }
    void cleanup() { window.stop(); }

    void sendComposesFromTheStartTexts() {
        // Send is disabled until the port is open, so the tests that click it open the port first.
        QVERIFY(window.openPort());
        QTest::mouseClick(window->Button_Send, Qt::LeftButton);
        // The command is built from the fields: "t", the identifier 7FF and the length 0, with no
        // data after it. The same text is shown in SendEdit and sent.
        QCOMPARE(window->SendEdit->text(), QStringLiteral("t7FF0"));
        const auto sent = uart_double::callsOf(Function::Send_Cmd);
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(sent[0].port, 1);
        QCOMPARE(sent[0].text, std::string("t7FF0"));
        QCOMPARE(sent[0].args, std::vector<uint32_t>{0});
    }

    void sendPassesATypedCommand() {
        QVERIFY(window.openPort());
        // With the box unchecked the fields are not composed, and SendEdit is sent as it stands.
        // With it checked, the typed "V" would be replaced by a composed command.
        window->CANCheckBox->setChecked(false);
        QTest::keyClicks(window->SendEdit, QStringLiteral("V"));
        QTest::mouseClick(window->Button_Send, Qt::LeftButton);
        const auto sent = uart_double::callsOf(Function::Send_Cmd);
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(sent[0].text, std::string("V"));
        QCOMPARE(window->SendEdit->text(), QStringLiteral("V"));
    }

    void conversionFailureShowsTheStandardErrorBox() {
        QVERIFY(window.openPort());
        window->Edit_DLC->selectAll();
        // Length 1 makes D0 part of the message. "G1" fits the field's limit of two characters,
        // but G is no hexadecimal digit, so the conversion fails.
        QTest::keyClicks(window->Edit_DLC, QStringLiteral("1"));
        window->Edit_D0->selectAll();
        QTest::keyClicks(window->Edit_D0, QStringLiteral("G1"));
        // Must exist before the click. The box is examined right after the click returns, without
        // waiting, so it has to be answered while the click is still being handled.
        const BoxAnswerer answerer;
        QTest::mouseClick(window->Button_Send, Qt::LeftButton);

        QCOMPARE(answerer.boxes().size(), 1u);
        const ShownBox &box = answerer.boxes().front();
        QCOMPARE(box.title, QStringLiteral("Window_tests"));  // this program's file, as a title
        // The "$" is put before the field's text for the conversion, and the full stop is added
        // for the box.
        QCOMPARE(box.text, QStringLiteral("'$G1' is not a valid integer value."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.modal);
        // The failure comes before anything takes effect: no command goes out and SendEdit stays
        // empty. The window stays usable, with Send still enabled.
        QVERIFY(uart_double::callsOf(Function::Send_Cmd).empty());
        QVERIFY(window->SendEdit->text().isEmpty());
        QVERIFY(window->isVisible());
        QVERIFY(window->Button_Send->isEnabled());
    }

    void rowsArriveAndClearEmptiesTheList() {
        QVERIFY(window.openPort());
        for (const char *line : {"t1231AA", "T7FF8", "e000001230"}) uart_double::pushLine(line);
        cantester::TrafficModel &rows = window.traffic();
        // Received lines reach the model with a delay, so the rows are waited for. Clear is
        // checked without waiting because it acts within the click.
        QTRY_COMPARE(rows.rowCount(), 3);
        QCOMPARE(cell(rows, 0, 0), QStringLiteral("0"));
        QCOMPARE(cell(rows, 0, 2), QStringLiteral("123"));
        QCOMPARE(cell(rows, 2, 0), QStringLiteral("2"));

        QTest::mouseClick(window->Button_Clear, Qt::LeftButton);
        QCOMPARE(rows.rowCount(), 0);
        uart_double::pushLine("t0010");
        QTRY_COMPARE(rows.rowCount(), 1);
        // Numbering restarts after Clear: the new row is 0 and not 3.
        QCOMPARE(cell(rows, 0, 0), QStringLiteral("0"));
    }

    void columnsAreCaptionedAlignedAndSized() {
        const QStringList captions{"No.", "Mode", "ID", "RTR", "DLen", "D0", "D1",
                                   "D2",  "D3",   "D4", "D5",  "D6",   "D7"};
        // Widths for a font 13 pixels high. With one 15 pixels high, 40, 80 and 50 become 46, 92
        // and 58.
        const int widths[] = {40, 80, 80, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
        const double scale = QFontMetrics(window->font()).height() / 13.0;
        const QAbstractItemModel &model = *window->ListView1->model();
        // Also keeps the loop within bounds, as captions and widths have 13 entries each.
        QCOMPARE(model.columnCount(), captions.size());
        // Cell alignment can only be asked of an existing row, and the list starts empty.
        window.traffic().addMessage(message(1));
        for (int column = 0; column < captions.size(); ++column) {
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), captions[column]);
            const Qt::Alignment horizontal = column == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
            const auto headerAlign = Qt::Alignment(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
            const auto cellAlign = Qt::Alignment(model.index(0, column).data(Qt::TextAlignmentRole).toInt());
            // Only the horizontal part is compared; the vertical alignment is left open.
            QCOMPARE(headerAlign & Qt::AlignHorizontal_Mask, horizontal);
            QCOMPARE(cellAlign & Qt::AlignHorizontal_Mask, horizontal);
            QCOMPARE(window->ListView1->columnWidth(column), qRound(widths[column] * scale));
        }
        QVERIFY(window->ListView1->showGrid());
        QVERIFY(window->ListView1->verticalHeader()->isHidden());
    }

    void headerClickChangesNothing() {
        // The order 3, 1, 2 is neither rising nor falling. Rising order would put 1 first, and
        // falling order would keep 3 first but put 2 second, so checking two rows rules out both.
        for (uint32_t id : {3u, 1u, 2u}) window.traffic().addMessage(message(id));
        QHeaderView *header = window->ListView1->horizontalHeader();
        // Aims just inside the ID column's header, halfway down.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        QCOMPARE(cell(window.traffic(), 0, 2), QStringLiteral("3"));
        QCOMPARE(cell(window.traffic(), 1, 2), QStringLiteral("1"));
        QVERIFY(!header->isSortIndicatorShown());
        // A header click in a table view normally selects the whole column; here it must not.
        QVERIFY(!window->ListView1->selectionModel()->hasSelection());
    }

    void rowsAreSelectedWholeSeveralAtOnceAndNotEdited() {
        for (uint32_t id : {1u, 2u, 3u}) window.traffic().addMessage(message(id));
        cantester::TrafficView *list = window->ListView1;
        // Clicks are aimed at the centre of the ID cell, worked out afresh for each row.
        const auto rowCentre = [list](int row) { return list->visualRect(list->model()->index(row, 2)).center(); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
        QCOMPARE(list->selectionModel()->selectedRows().size(), 2);
        // Two rows of 13 cells: a click on one cell selects its whole row, and Ctrl adds a second
        // row while leaving out the one between them.
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), 2 * 13);

        // Double click and F2 are the usual ways to start editing. An item view places its editor
        // inside the viewport, so that is where one would be found.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
        QTest::keyClick(list, Qt::Key_F2);
        QVERIFY(!list->viewport()->findChild<QLineEdit *>());  // no editor opened

        // Selected rows keep their colours when the focus goes elsewhere.
        window->Edit_MsgID->setFocus();
        QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::Highlight),
                 list->palette().color(QPalette::Active, QPalette::Highlight));
    }

    void aNewRowMovesTheViewDownOneRow() {
        cantester::TrafficModel &rows = window.traffic();
        QScrollBar *bar = window->ListView1->verticalScrollBar();
        for (uint32_t id = 0; id < 40; ++id) rows.addMessage(message(id));
        // From the top it has followed every row, as far as the rows allow:
        // the newest row is the last in view.
        QVERIFY(bar->maximum() > 0);
        // While all rows fit, the maximum is 0 and the view cannot move. After that each new row
        // raises the maximum by one and the view moves by one, so it ends at the bottom.
        QCOMPARE(bar->value(), bar->maximum());
        // The lowest pixel row shows row 39, the last of the 40.
        QCOMPARE(window->ListView1->rowAt(window->ListView1->viewport()->height() - 1), 39);

        // Away from the bottom, a new row still moves the view by exactly one, from 5 to 6,
        // instead of jumping to the newest. The bar counts rows, so row 6 is then at the top.
        bar->setValue(5);
        rows.addMessage(message(40));
        QCOMPARE(bar->value(), 6);
        QCOMPARE(window->ListView1->rowAt(0), 6);
    }
};

WINDOW_TEST(TrafficTest)
#include "traffic_test.moc"
