// A fresh main window per test, on the library's double, and what the tests
// ask of it.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "form1.h"
#include "uart_double.h"

namespace cantester {
class TrafficModel;
}

class WindowFixture {
public:
    // Forgets the double's calls and the link state, makes the window and
    // waits until it is shown and active. False if it never got there.
    bool start();
    // Destroys the window (closing a port left open) and forgets the calls.
    void stop();

    // Clicks Open COM and waits until the new worker has polled the library.
    bool openPort() const;

    TForm1 *operator->() const { return form_.get(); }
    TForm1 &operator*() const { return *form_; }
    cantester::TrafficModel &traffic() const;

private:
    std::unique_ptr<TForm1> form_;
};

// What a message box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // texts without their mnemonic "&"
    bool modal = false;
    QPoint centre;
    QPoint screenCentre;
};

// Answers every modal message box that comes up while it lives: records it
// and presses its first button, as the operator closing it would.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer();
    const std::vector<ShownBox> &boxes() const { return boxes_; }

private:
    void answer();
    QTimer poll_;
    std::vector<ShownBox> boxes_;
};

// The functions called, in order.
std::vector<uart_double::Function> functionsCalled();
// Index in `calls` of the first call of `function`, or -1.
int firstCall(const std::vector<uart_double::Call> &calls, uart_double::Function function);
// Index of the last call that the receive worker makes, or -1.
int lastWorkerCall(const std::vector<uart_double::Call> &calls);
// Waits until the receive worker has polled the library.
bool workerPolls();
// Empty when Close_Com is the last call and comes after every call of the
// receive worker; otherwise what is wrong, for the test's message.
QString closeOrderProblem(const std::vector<uart_double::Call> &calls);

// The object names of the controls that Tab visits from `start` until it
// comes back to it, at most `limit` steps.
QStringList tabChainFrom(QWidget *start, int limit = 60);
