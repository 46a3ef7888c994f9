#include "recv_thread.h"

#include <memory>

#include "receive_pass.h"

TMyThread::TMyThread(QObject *parent) : QThread(parent) {
    qRegisterMetaType<cantester::TCANMessage>();
}

void TMyThread::run() {
    const auto state = std::make_unique<cantester::ReceiveState>();
    // The stop request is tested here only, so a pass under way keeps its row.
    while (!isInterruptionRequested()) {
        if (cantester::receivePass(*state)) emit messageReceived(state->msg);
        QThread::msleep(1);
    }
}
