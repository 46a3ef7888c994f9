/*
 * Makes and destroys the main window around the call log of the library's double, and reads that
 * log for the tests. start has to come first, because openPort and traffic work on the window it
 * makes. The free functions take recorded calls: closeOrderProblem combines firstCall and
 * lastWorkerCall, while workerPolls, which openPort ends with, waits on the live log. BoxAnswerer
 * needs none of this and runs from its own timer.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "link.h"
#include "traffic.h"
#include "traffic_view.h"

using uart_double::Call;
using uart_double::Function;

bool WindowFixture::openPort() const {
    QTest::mouseClick(form_->Button_OpenCOM, Qt::LeftButton);
    return workerPolls();
}

bool WindowFixture::start() {
    // The log and the link state are cleared before the window is made, so its constructor starts
    // from known values and the calls it causes stay in the log.
    uart_double::reset();
    cantester::COMOpened = false;
    cantester::COMSettings = {};
    form_ = std::make_unique<TForm1>();
    form_->show();
    return QTest::qWaitForWindowActive(form_.get());
}

void WindowFixture::stop() {
    // The window goes first, so that calls made by its destruction are wiped as well and do not
    // reach the next test.
    form_.reset();
    uart_double::reset();
}

cantester::TrafficModel &WindowFixture::traffic() const {
    return *qobject_cast<cantester::TrafficModel *>(form_->ListView1->model());
}

BoxAnswerer::BoxAnswerer() {
    connect(&poll_, &QTimer::timeout, this, &BoxAnswerer::answer);
    // A modal box opened with exec() holds up the code that opened it, but its nested event loop
    // still runs timers, so a poll can reach it.
    poll_.start(10);
}

void BoxAnswerer::answer() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // Everything is copied before the click, since the click can close the box and end its life.
    ShownBox shown{box->windowTitle(), box->text(), box->icon(), {}, box->isModal(),
                   box->frameGeometry().center(), box->screen()->availableGeometry().center()};
    for (const QAbstractButton *button : box->buttons())
        shown.buttons.append(button->text().remove(QLatin1Char('&')));
    boxes_.push_back(shown);
    box->buttons().front()->click();
}

std::vector<Function> functionsCalled() {
    std::vector<Function> functions;
    for (const Call &call : uart_double::calls()) functions.push_back(call.function);
    return functions;
}

int firstCall(const std::vector<Call> &calls, Function function) {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].function == function) return static_cast<int>(i);
    return -1;
}

int lastWorkerCall(const std::vector<Call> &calls) {
    // The test comes before the decrement, so the unsigned index never wraps: with three calls the
    // body sees 2, 1, 0, and with none it is not entered.
    for (std::size_t i = calls.size(); i-- > 0;)
        if (calls[i].function == Function::DataSizeInCom || calls[i].function == Function::Receive_Cmd)
            return static_cast<int>(i);
    return -1;
}

QString closeOrderProblem(const std::vector<Call> &calls) {
    const int closed = firstCall(calls, Function::Close_Com);
    // Index 0 is refused along with -1, because some call has to precede the close.
    if (closed <= 0) return QStringLiteral("no Close_Com after the Open");
    if (lastWorkerCall(calls) > closed) return QStringLiteral("the worker polled after the port was closed");
    // With Close_Com at index 5 the log must hold exactly 6 calls.
    if (calls.size() != static_cast<std::size_t>(closed) + 1)
        return QStringLiteral("calls after Close_Com");
    return {};
}

bool workerPolls() {
    return uart_double::waitFor([](const std::vector<Call> &calls) {
        // A DataSizeInCom already in the log satisfies this at once.
        return firstCall(calls, Function::DataSizeInCom) >= 0;
    });
}

QStringList tabChainFrom(QWidget *start, int limit) {
    start->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int step = 0; step < limit; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // An editable combo box's text field stands for the box.
        if (focus && qobject_cast<QComboBox *>(focus->parentWidget())) focus = focus->parentWidget();
        visited.append(focus ? focus->objectName() : QStringLiteral("(none)"));
        // Tested after the append, so a completed round ends with the name of `start` itself.
        if (focus == start) break;
    }
    return visited;
}
