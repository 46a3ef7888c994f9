#include "recv_thread.h"

#include <memory>

#include <sys/prctl.h>

#include "receive_pass.h"

TMyThread::TMyThread(QObject *parent) : QThread(parent) {
    qRegisterMetaType<cantester::TCANMessage>();
}

void TMyThread::run() {
    // Linux may end a sleep late by the thread's timer slack, 50 us by
    // default: 5 % of every 1 ms pass. 1 ns keeps the passes near their ceiling.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const auto state = std::make_unique<cantester::ReceiveState>();
    // The stop request is tested here only, so a pass under way keeps its row.
    while (!isInterruptionRequested()) {
        if (cantester::receivePass(*state)) emit messageReceived(state->msg);
        QThread::msleep(1);
    }
}
