// The window, the real libuart.so and vadapter on a pseudo-terminal mapped to
// COM1: a message sent with the start texts comes back as a row, and the
// numbering carries over a Close and a new Open.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "vadapter_process.h"

#include "form1.h"
#include "link.h"
#include "traffic.h"
#include "traffic_view.h"

namespace {

QString cell(const QAbstractItemModel &model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

}  // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void sentMessageComesBackAndNumberingCarriesOver() {
        std::optional<vadapter_test::VadapterProcess> adapter;
        try {
            adapter.emplace(std::vector<std::string>{});
        } catch (const std::exception &failure) {
            QFAIL(failure.what());
        }
        qputenv("UART_COM1", QByteArray::fromStdString(adapter->path()));

        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QAbstractItemModel &rows = *window.ListView1->model();

        for (int opening = 0; opening < 2; ++opening) {
            QTest::mouseClick(window.Button_OpenCOM, Qt::LeftButton);
            QVERIFY2(cantester::COMOpened, "Open_Com failed on the pseudo-terminal");
            QTest::mouseClick(window.Button_Send, Qt::LeftButton);
            QCOMPARE(window.SendEdit->text(), QStringLiteral("t7FF0"));
            QTRY_COMPARE_WITH_TIMEOUT(rows.rowCount(), opening + 1, 10000);
            const QStringList row{cell(rows, opening, 0), cell(rows, opening, 1), cell(rows, opening, 2),
                                  cell(rows, opening, 3), cell(rows, opening, 4), cell(rows, opening, 5)};
            QCOMPARE(row, (QStringList{QString::number(opening), "11-Bit", "7FF", "N", "0", ""}));
            QTest::mouseClick(window.Button_CloseCOM, Qt::LeftButton);
            QVERIFY(!cantester::COMOpened);
            QVERIFY(window.Button_OpenCOM->isEnabled());
        }

        // Both messages reached vadapter as the adapter's messages and went back.
        const std::optional<vadapter_test::Exit> exit = adapter->stop();
        QVERIFY(exit);
        QCOMPARE(exit->summary.at("accepted_messages"), std::string("2"));
        QCOMPARE(exit->summary.at("looped_back"), std::string("2"));
    }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
