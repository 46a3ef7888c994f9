// The receive path as the program runs it, for the benchmarks: vadapter on a
// pseudo-terminal as COM1, the port open through libuart.so at 921600 baud,
// and the traffic model that the worker's rows go to, counting them.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <string>
#include <vector>

#include "traffic.h"
#include "vadapter_process.h"

class TMyThread;

namespace bench {

class ReceiveRig {
public:
    // Starts vadapter with `vadapterArgs`, opens COM1 on it and sets
    // COMOpened. Exits the program if the port does not open.
    explicit ReceiveRig(const std::vector<std::string> &vadapterArgs);
    // Clears COMOpened and closes the port; vadapter is killed.
    ~ReceiveRig();
    ReceiveRig(const ReceiveRig &) = delete;
    ReceiveRig &operator=(const ReceiveRig &) = delete;

    // Rows go to the model through a queued connection, as in the window.
    void connect(TMyThread &worker);

    cantester::TrafficModel model;
    // Rows added since the rig was made (the model itself empties at 500).
    unsigned long long rows = 0;

private:
    vadapter_test::VadapterProcess adapter_;
};

// A worker asked to stop and waited for.
void stop(TMyThread &worker);

// Runs the event loop for `seconds`, or until `loop` quits. Unlike QTest's
// waits, which sleep 10 ms between rounds, it answers posted events at once.
void runEventLoop(QEventLoop &loop, double seconds);
void runEventLoop(double seconds);

}  // namespace bench
