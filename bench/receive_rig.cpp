/*
 * Joins a running adapter, an open port and a row counter, against which workers are run one after
 * another. A caller connects a worker, starts it, runs the event loop so that queued rows reach
 * the model, and stops it before the rig is destroyed.
 */
#include "receive_rig.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "link.h"
#include "recv_thread.h"
#include "uart.h"

namespace bench {

ReceiveRig::ReceiveRig(const std::vector<std::string> &vadapterArgs) : adapter_(vadapterArgs) {
    ::setenv("UART_COM1", adapter_.path().c_str(), 1);
    cantester::COMSettings.Port = 1;
    if (const uint16_t result = Open_Com(1, 921600, 8, 0, 0); result != UART_OK) {
        std::fprintf(stderr, "Open_Com on %s: %u\n", adapter_.path().c_str(), result);
        std::exit(1);
    }
    cantester::COMOpened = true;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++rows; });
}

ReceiveRig::~ReceiveRig() {
    cantester::COMOpened = false;
    Close_Com(1);
}

void ReceiveRig::connect(TMyThread &worker) {
    QObject::connect(&worker, &TMyThread::messageReceived, &model,
                     &cantester::TrafficModel::addMessage, Qt::QueuedConnection);
}

void stop(TMyThread &worker) {
    worker.requestInterruption();
    worker.wait();
}


// The timer is local, so when `loop` quits early the deadline goes with it and cannot cut short a
// later run of the same loop.
void runEventLoop(QEventLoop &loop, double seconds) {
    QTimer deadline;
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(int(seconds * 1000));
    loop.exec();
}

void runEventLoop(double seconds) {
    QEventLoop loop;
    runEventLoop(loop, seconds);
}

}  // namespace bench
