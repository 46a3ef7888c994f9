#include "worker_start.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <stdexcept>

namespace cantester {
namespace {

// QThread::start reports a failure only as a warning on the starting thread:
// "QThread::start: Thread creation error (<reason>)". It is caught there
// while start() runs; every other message goes on to the handler before.
thread_local QString *startWarning = nullptr;
std::atomic<QtMessageHandler> handlerBefore{nullptr};

void catchStartWarning(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (startWarning && message.startsWith(QLatin1String("QThread::start: "))) {
        *startWarning = message;
        return;
    }
    if (const QtMessageHandler before = handlerBefore.load()) before(type, context, message);
}

QString reasonIn(const QString &warning) {
    const qsizetype open = warning.lastIndexOf(QLatin1String(" ("));
    if (open < 0 || !warning.endsWith(QLatin1Char(')'))) return warning;
    return warning.mid(open + 2, warning.size() - open - 3);
}

}  // namespace

void startThread(QThread &thread) {
    QString warning;
    startWarning = &warning;
    handlerBefore = qInstallMessageHandler(catchStartWarning);
    thread.start();
    qInstallMessageHandler(handlerBefore.load());
    startWarning = nullptr;
    // A thread that already ran to its end was made all the same.
    if (thread.isRunning() || thread.isFinished()) return;
    throw std::runtime_error("Thread creation error: " + reasonIn(warning).toStdString());
}

}  // namespace cantester
