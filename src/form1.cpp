/*
 * Ties the window's controls to the serial link. Control events reach their handlers through wire,
 * which runs them inside runHandler so that a failure ends in an error box. Combo changes are
 * stored in COMSettings, which Open passes to Open_Com before it starts a receive worker; that
 * worker's messages are queued to the traffic model. Each way of closing the link asks the worker
 * to stop and waits for its end before Close_Com, with COMOpened telling whether there is anything
 * to close.
 */
#include "form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "composer.h"
#include "error_box.h"
#include "line_edit_fields.h"
#include "link.h"
#include "link_pause.h"
#include "recv_thread.h"
#include "settings_combo.h"
#include "traffic.h"
#include "traffic_view.h"
#include "typing_limit.h"
#include "uart.h"
#include "worker_start.h"

using cantester::COMOpened;
using cantester::COMSettings;

TForm1 *Form1 = nullptr;

namespace {

uint8_t portNumber() {
    return static_cast<uint8_t>(COMSettings.Port);
}

}  // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    Form1 = this;
    // The controls must exist before wireEvents connects them and before FormCreate selects items
    // in them.
    buildControls();
    wireEvents();
    // Guarded like an event handler: a standard exception here shows the error box and the window
    // is still constructed.
    cantester::runHandler([this] { FormCreate(this); });
}

TForm1::~TForm1() {
    // Does nothing when closeEvent ran first, as that cleared COMOpened.
    closeLinkWithWindow();
    if (Form1 == this) Form1 = nullptr;
}

template <class Control, class Signal>
void TForm1::wire(Control *control, Signal signal, void (TForm1::*handler)(QObject *)) {
    // With this as the context object, the connection ends with the window. The lambda takes no
    // arguments, so the bool of clicked is dropped and the handler gets the control instead.
    connect(control, signal, this, [this, control, handler] {
        cantester::runHandler([&] { (this->*handler)(control); });
    });
}

void TForm1::wireEvents() {
    using cantester::SettingsCombo;
    wire(Combo_COMPort, &SettingsCombo::changed, &TForm1::Combo_COMPortChange);
    wire(Combo_COMBaud, &SettingsCombo::changed, &TForm1::Combo_COMBaudChange);
    wire(Combo_COMData, &SettingsCombo::changed, &TForm1::Combo_COMDataChange);
    wire(Combo_COMParity, &SettingsCombo::changed, &TForm1::Combo_COMParityChange);
    wire(Combo_COMStop, &SettingsCombo::changed, &TForm1::Combo_COMStopChange);
    wire(Button_OpenCOM, &QPushButton::clicked, &TForm1::Button_OpenCOMClick);
    wire(Button_CloseCOM, &QPushButton::clicked, &TForm1::Button_CloseCOMClick);
    wire(Button_Exit, &QPushButton::clicked, &TForm1::Button_ExitClick);
    // Connected once the start text "0" is in place; from now on a text set by
    // Send's fill runs the handler too.
    wire(Edit_MODE, &QLineEdit::textChanged, &TForm1::Edit_MODEChange);
    wire(Button_Send, &QPushButton::clicked, &TForm1::Button_SendClick);
    wire(Button_Clear, &QPushButton::clicked, &TForm1::Button_ClearClick);
    // Model to view directly, with no handler between them and so no runHandler guard.
    connect(traffic_, &cantester::TrafficModel::scrollRequested, ListView1,
            &cantester::TrafficView::scrollDownOneRow);
}

void TForm1::FormCreate(QObject *) {
    // Items selected from code run no change handler; the settings are set
    // directly below.
    const std::pair<cantester::SettingsCombo *, int> defaults[] = {
        {Combo_COMPort, cantester::kDefaultPortIndex},
        {Combo_COMBaud, cantester::kDefaultBaudIndex},
        {Combo_COMData, cantester::kDefaultDataBitsIndex},
        {Combo_COMParity, cantester::kDefaultParityIndex},
        {Combo_COMStop, cantester::kDefaultStopBitsIndex}};
    for (const auto &[combo, index] : defaults) {
        // Lasts for one pass of the loop, so later choices by the operator do reach the handlers.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index);
    }
    // Must agree with the default indexes selected above, since nothing here derives one from the
    // other.
    COMSettings = {.Port = 1, .Baud = 115200, .DataBits = 8, .Parity = 0, .StopBits = 0};
}

void TForm1::Combo_COMPortChange(QObject *) {
    // Only stores the choice; the library receives it at the next Open.
    COMSettings.Port = cantester::portForIndex(Combo_COMPort->currentIndex());
}

void TForm1::Combo_COMBaudChange(QObject *) {
    COMSettings.Baud = cantester::baudForIndex(Combo_COMBaud->currentIndex());
}

void TForm1::Combo_COMDataChange(QObject *) {
    COMSettings.DataBits = cantester::dataBitsForIndex(Combo_COMData->currentIndex());
}

void TForm1::Combo_COMParityChange(QObject *) {
    COMSettings.Parity = cantester::parityForIndex(Combo_COMParity->currentIndex());
}

void TForm1::Combo_COMStopChange(QObject *) {
    COMSettings.StopBits = cantester::stopBitsForIndex(Combo_COMStop->currentIndex());
}

void TForm1::Button_OpenCOMClick(QObject *) {
    const uint16_t result = Open_Com(portNumber(), static_cast<uint32_t>(COMSettings.Baud),
                                     static_cast<uint8_t>(COMSettings.DataBits),
                                     static_cast<uint8_t>(COMSettings.Parity),
                                     static_cast<uint8_t>(COMSettings.StopBits));
    if (result != UART_OK) {
        COMOpened = false;
        // The controls are set before the box, which returns only once the operator closes it.
        showLinkState(false);
        cantester::showErrorMessage(
            QStringLiteral("Error"),
            QStringLiteral("Open_Com %1 Error!, ret=%2").arg(COMSettings.Port).arg(result));
        return;
    }
    // Set before the worker starts: if that start fails, the port is open all the same, and Close
    // or closing the window must still reach Close_Com.
    COMOpened = true;
    showLinkState(true);
    startReceiveWorker();
}

void TForm1::Button_CloseCOMClick(QObject *) {
    if (!COMOpened) return;
    // The worker is asked to stop, given a pause, then waited for, and only then is the port
    // closed.
    requestWorkerStop();
    cantester::linkPause();
    awaitWorkerEnd();
    Close_Com(portNumber());
    cantester::linkPause();
    showLinkState(false);
    COMOpened = false;
}

void TForm1::Button_ExitClick(QObject *) {
    if (COMOpened) {
        // Cleared before close() below, whose closeEvent would otherwise close the port a second
        // time.
        COMOpened = false;
        requestWorkerStop();
        cantester::linkPause();
        awaitWorkerEnd();
        Close_Com(portNumber());
        cantester::linkPause();
    }
    close();
}

void TForm1::Edit_MODEChange(QObject *) {
    // An emptied mode allows eight digits until a CAN message send fills in "0", which brings the
    // limit back to three.
    msgIdLimit_->setLimit(cantester::msgIdLimitForMode(Edit_MODE->text().toStdString()));
}

void TForm1::Button_SendClick(QObject *) {
    // The edits are listed in the order of the Field enumerators.
    cantester::LineEditFields fields({Edit_MsgID, Edit_MODE, Edit_RTR, Edit_DLC, Edit_D0,
                                      Edit_D1, Edit_D2, Edit_D3, Edit_D4, Edit_D5, Edit_D6,
                                      Edit_D7, SendEdit},
                                     *CANCheckBox);
    cantester::sendMessage(fields, portNumber());
}

void TForm1::Button_ClearClick(QObject *) {
    traffic_->clear();
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Exit arrives here too through close(), with the port already closed, and this then returns
    // at once.
    closeLinkWithWindow();
    event->accept();
}

void TForm1::showLinkState(bool open) {
    Button_OpenCOM->setEnabled(!open);
    Button_CloseCOM->setEnabled(open);
    // Locked while the port is open, because Send and Close take the port number from COMSettings,
    // which a new choice would change.
    for (QWidget *combo :
         {Combo_COMPort, Combo_COMBaud, Combo_COMData, Combo_COMParity, Combo_COMStop})
        combo->setEnabled(!open);
    Button_Send->setEnabled(open);
}

void TForm1::startReceiveWorker() {
    // Held locally until it runs: if startThread throws, the worker is destroyed and RecvThread
    // stays empty.
    auto worker = std::make_unique<TMyThread>();
    // Rows are added on the window's thread only.
    connect(worker.get(), &TMyThread::messageReceived, traffic_,
            &cantester::TrafficModel::addMessage, Qt::QueuedConnection);
    // Started after the connection is made, so the first message cannot be missed.
    cantester::startThread(*worker);
    RecvThread = std::move(worker);
}

void TForm1::requestWorkerStop() {
    // After a failed start there is no worker to ask.
    if (RecvThread) RecvThread->requestInterruption();
}

void TForm1::awaitWorkerEnd() {
    // The pause alone would let a slow pass still be inside the library when
    // the port closes; a stopped worker is not used again.
    if (!RecvThread) return;
    // Blocks the window's thread until the worker's run ends. The reset must come after it, as
    // destroying a QThread that still runs brings the program down.
    RecvThread->wait();
    RecvThread.reset();
}

void TForm1::closeLinkWithWindow() {
    // Makes repeated calls harmless, as closeEvent and the destructor both come here.
    if (!COMOpened) return;
    COMOpened = false;
    requestWorkerStop();
    awaitWorkerEnd();
    // No linkPause on this path; the wait for the worker alone keeps it from using the port during
    // the close.
    Close_Com(portNumber());
}
