// Open, Close, Exit and closing by the frame: the library calls they make,
// in order, the pauses, the worker, and the controls' states.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include "link.h"
#include "settings_combo.h"
#include "window_fixture.h"
#include "window_tests.h"

using uart_double::Call;
using uart_double::Function;

namespace {

// Close and Exit pause twice, once on each side of Close_Com.
constexpr qint64 kPauseMs = 500;

// What the window was like when the port was closed.
struct AtClose {
    // Stays at -1 if the hook never sees Close_Com, so the check for the first pause then fails
    // too.
    qint64 sinceStartMs = -1;
    bool opened = false;
    bool closeButtonEnabled = false;
};

// The hook keeps references to all three arguments, so they must outlive the last Close_Com call
// or the reset() that drops the hook.
void recordAtClose(const WindowFixture &window, const QElapsedTimer &clock, AtClose &seen) {
    uart_double::setHook([&window, &clock, &seen](const Call &call) {
        // The receive worker's calls run the hook in the worker's own thread. Returning here keeps
        // that thread away from the widgets and from seen.
        if (call.function != Function::Close_Com) return;
        // This runs before Close_Com returns to the window, so it catches the state halfway
        // through the shutdown, which cannot be seen once the click has returned.
        seen = {clock.elapsed(), cantester::COMOpened.load(), window->Button_CloseCOM->isEnabled()};
    });
}

}  // namespace

class LinkTest : public QObject {
    Q_OBJECT
    WindowFixture window;

    // A failing QCOMPARE leaves only this function; the test is marked as failed, but its
    // remaining lines still run.
    void verifyState(bool open) {
        QCOMPARE(cantester::COMOpened.load(), open);
        QCOMPARE(window->Button_OpenCOM->isEnabled(), !open);
        QCOMPARE(window->Button_CloseCOM->isEnabled(), open);
        QCOMPARE(window->Button_Send->isEnabled(), open);
        for (const QWidget *combo : {window->Combo_COMPort, window->Combo_COMBaud, window->Combo_COMData,
                                     window->Combo_COMParity, window->Combo_COMStop})
            QCOMPARE(combo->isEnabled(), !open);
    }

private slots:
    // Qt Test runs init() and cleanup() around each test function, so each one starts the window
    // afresh although the fixture is a single member.
    void init() { QVERIFY(window.start()); }
    void cleanup() { window.stop(); }

    void openFailureIsShown_data() {
        QTest::addColumn<int>("portIndex");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("result 5 on port 3") << 2 << 5 << "Open_Com 3 Error!, ret=5";
        // Read as a signed 16-bit number, 65535 would show as -1.
        QTest::newRow("above 32767, unsigned") << 0 << 65535 << "Open_Com 1 Error!, ret=65535";
    }

    void openFailureIsShown() {
        QFETCH(int, portIndex);
        QFETCH(int, result);
        QFETCH(QString, text);
        window->Combo_COMPort->setFocus();
        // The port is chosen as a user would, with one Down key per step: index 2 takes two
        // presses from the first entry and gives port 3.
        for (int step = 0; step < portIndex; ++step) QTest::keyClick(window->Combo_COMPort, Qt::Key_Down);
        uart_double::setOpenResult(static_cast<uint16_t>(result));
        // Set up before the click, so that a box shown while the click is being handled is
        // recorded.
        const BoxAnswerer answerer;
        QTest::mouseClick(window->Button_OpenCOM, Qt::LeftButton);

        QCOMPARE(answerer.boxes().size(), 1u);
        const ShownBox &box = answerer.boxes().front();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.modal);
        QVERIFY((box.centre - box.screenCentre).manhattanLength() <= 2);
        verifyState(false);
        // Open_Com is the only call, so a failed opening must neither start polling nor close the
        // port.
        QCOMPARE(functionsCalled(), std::vector<Function>{Function::Open_Com});
        QCOMPARE(uart_double::calls().front().port, static_cast<uint8_t>(portIndex + 1));
    }

    // The two pauses are measured apart, with the hook's time as the dividing mark. If Close_Com
    // came at 503 ms and the click returned at 1006 ms, each side would be 503 ms and pass; one
    // long pause on a single side would not.
    void openCloseOpenRunsANewWorker() {
        QVERIFY(window.openPort());
        verifyState(true);

        QElapsedTimer clock;
        AtClose seen;
        recordAtClose(window, clock, seen);
        clock.start();
        QTest::mouseClick(window->Button_CloseCOM, Qt::LeftButton);
        const qint64 closeTook = clock.elapsed();
        verifyState(false);
        // Asked to stop, paused, closed the port while still open to the
        // worker, paused again, then the Closed state.
        QVERIFY2(seen.sinceStartMs >= kPauseMs, qPrintable(QString::number(seen.sinceStartMs)));
        QVERIFY2(closeTook - seen.sinceStartMs >= kPauseMs, qPrintable(QString::number(closeTook)));
        // COMOpened must still be set while Close_Com runs, and verifyState(false) above shows it
        // cleared by the end of the click. For Exit the test further down expects the opposite.
        QVERIFY(seen.opened);
        QVERIFY(seen.closeButtonEnabled);
        std::vector<Call> calls = uart_double::calls();
        QVERIFY2(closeOrderProblem(calls).isEmpty(), qPrintable(closeOrderProblem(calls)));
        QCOMPARE(calls.back().port, 1);

        // Drops the first cycle's calls along with the hook, so the front call must be the new
        // Open_Com and a worker call found below cannot be left over from the first worker.
        uart_double::reset();
        QVERIFY(window.openPort());
        verifyState(true);
        calls = uart_double::calls();
        QCOMPARE(calls.front().function, Function::Open_Com);
        QVERIFY(lastWorkerCall(calls) > 0);
    }

    void closeWhileClosedDoesNothing() {
        QElapsedTimer clock;
        clock.start();
        // Called directly because the button is disabled while the port is closed, so a mouse
        // click would not get to the handler.
        window->Button_CloseCOMClick(window->Button_CloseCOM);
        QVERIFY(clock.elapsed() < kPauseMs);
        QVERIFY(uart_double::calls().empty());
        verifyState(false);
    }

    // Timed in the same way as Close, with 500 ms required on each side of Close_Com, but here the
    // flag is already cleared when the port is closed and the window is gone afterwards.
    void exitWhileOpenShutsDownThenCloses() {
        QVERIFY(window.openPort());
        QElapsedTimer clock;
        AtClose seen;
        recordAtClose(window, clock, seen);
        clock.start();
        QTest::mouseClick(window->Button_Exit, Qt::LeftButton);
        const qint64 exitTook = clock.elapsed();
        QVERIFY(!window->isVisible());
        QVERIFY2(seen.sinceStartMs >= kPauseMs, qPrintable(QString::number(seen.sinceStartMs)));
        QVERIFY2(exitTook - seen.sinceStartMs >= kPauseMs, qPrintable(QString::number(exitTook)));
        QVERIFY2(!seen.opened, "Exit clears COMOpened before the stop request");
        QVERIFY(seen.closeButtonEnabled);  // Exit leaves the controls alone
        const std::vector<Call> calls = uart_double::calls();
        QVERIFY2(closeOrderProblem(calls).isEmpty(), qPrintable(closeOrderProblem(calls)));
    }

    // Staying under the length of one pause shows that neither of the two was taken.
    void exitWhileClosedClosesAtOnce() {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(window->Button_Exit, Qt::LeftButton);
        QVERIFY(clock.elapsed() < kPauseMs);
        QVERIFY(!window->isVisible());
        QVERIFY(uart_double::calls().empty());
    }

    void frameCloseWhileOpenStopsTheWorkerThenClosesThePort() {
        QVERIFY(window.openPort());
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(!cantester::COMOpened);
        // Read straight after close() returns, without waiting, so the whole shutdown has to
        // happen inside that call.
        const std::vector<Call> calls = uart_double::calls();
        QVERIFY2(closeOrderProblem(calls).isEmpty(), qPrintable(closeOrderProblem(calls)));
    }

    void frameCloseWhileClosedCallsNothing() {
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(uart_double::calls().empty());
    }
};

WINDOW_TEST(LinkTest)
#include "link_test.moc"
