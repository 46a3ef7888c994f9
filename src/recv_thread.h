// The receive worker: polls the adapter library and hands decoded messages over.
#pragma once

#include <QThread>

#include "can_text.h"

// Messages cross from the worker to the window in queued signals.
Q_DECLARE_METATYPE(cantester::TCANMessage)

class TMyThread : public QThread {
    Q_OBJECT
public:
    explicit TMyThread(QObject *parent = nullptr);

signals:
    // Emitted on the worker's thread; connect queued to the window's model.
    void messageReceived(const cantester::TCANMessage &msg);

protected:
    void run() override;
};
