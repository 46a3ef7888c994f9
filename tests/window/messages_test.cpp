// The texts of the error boxes and the title they carry, and a worker that
// cannot start.
#include <QTest>
#include <QThread>
#include <stdexcept>

#include "application.h"
#include "error_box.h"
#include "window_tests.h"
#include "worker_start.h"

// Needs no window: the functions under test are called directly.
class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    // The rows surround '.' (0x2E) in character order: '/' (0x2F), digits, letters and é gain a
    // full stop, while '-' (0x2D), the quote (0x27) and '.' itself do not. An empty text stays
    // empty.
    void fullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a letter") << "'$G1' is not a valid integer value" << "'$G1' is not a valid integer value.";
        QTest::newRow("a digit") << "ret=5" << "ret=5.";
        QTest::newRow("'/', just after '.'") << "a/" << "a/.";
        QTest::newRow("'.' itself") << "done." << "done.";
        QTest::newRow("'-', just before '.'") << "a-" << "a-";
        QTest::newRow("a quote") << "'\u0416'" << "'\u0416'";
        QTest::newRow("a character past ASCII") << "caf\u00e9" << "caf\u00e9.";
        QTest::newRow("empty") << "" << "";
    }

    void fullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(cantester::withFullStop(message), shown);
    }

    // The name is cut at its first dot, then its first letter is raised and the rest lowered:
    // "CANTESTER.EXE" gives "Cantester", and ".hidden" leaves nothing to show.
    void title_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("the program") << "cantester" << "Cantester";
        QTest::newRow("upper case, an extension") << "CANTESTER.EXE" << "Cantester";
        QTest::newRow("cut at the first dot") << "can.tester.bin" << "Can";
        QTest::newRow("digits and marks stay") << "can_2x" << "Can_2x";
        QTest::newRow("nothing before the dot") << ".hidden" << "";
    }

    void title() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(cantester::titleForProgramFile(file), title);
    }

    void threadThatCannotStartIsReportedWithTheReason() {
        QThread thread;
        thread.setStackSize(1);  // below any system's minimum: no thread is made
        try {
            cantester::startThread(thread);
            // Reached only if startThread returns normally; QFAIL then records the failure and
            // leaves the test.
            QFAIL("started");
        } catch (const std::runtime_error &failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("Thread creation error: Invalid argument"));
        }
        QVERIFY(!thread.isRunning());
    }

    void threadThatStartsIsNotReported() {
        QThread thread;
        cantester::startThread(thread);
        QVERIFY(thread.isRunning());
        // QThread's default run() is an event loop, so the thread lives until quit(). It must have
        // finished before the QThread object is destroyed, hence the wait, limited to 5 seconds.
        thread.quit();
        QVERIFY(thread.wait(5000));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
WINDOW_TEST(MessagesTest)
#include "messages_test.moc"
