// CPU of the whole process while nothing arrives: the window with the port
// open on a silent vadapter, then with the port closed, then closed with a
// bare thread that only sleeps 1 ms in a loop beside it (what any 1 ms poller
// costs at least), each for the same time.
//   bench_idle [--seconds S]
#include <QApplication>
#include <QPushButton>
#include <QThread>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/prctl.h>

#include "form1.h"
#include "link.h"
#include "process_probe.h"
#include "receive_rig.h"
#include "stats.h"
#include "vadapter_process.h"

namespace {

// The share of one core that the process used while the event loop ran.
double cpuShare(double seconds) {
    const double wallBefore = bench::monotonicSeconds();
    const double cpuBefore = endurance::cpuSeconds();
    bench::runEventLoop(seconds);
    return (endurance::cpuSeconds() - cpuBefore) / (bench::monotonicSeconds() - wallBefore);
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const double seconds = argc > 2 && std::string(argv[1]) == "--seconds" ? std::atof(argv[2]) : 30;

    vadapter_test::VadapterProcess adapter({"--quiet"});
    ::setenv("UART_COM1", adapter.path().c_str(), 1);
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    window.Button_OpenCOM->click();
    if (!cantester::COMOpened) return 1;
    bench::runEventLoop(1);
    const double open = cpuShare(seconds);
    window.Button_CloseCOM->click();
    const double closed = cpuShare(seconds);

    std::atomic<bool> stop{false};
    std::thread sleeper([&] {
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        while (!stop) QThread::msleep(1);
    });
    const double bareLoop = cpuShare(seconds);
    stop = true;
    sleeper.join();

    std::printf("| state | CPU, share of one core |\n|---|---:|\n");
    std::printf("| port open, no traffic | %.2f %% |\n", 100 * open);
    std::printf("| port closed | %.2f %% |\n", 100 * closed);
    std::printf("| port closed + a bare 1 ms sleep loop | %.2f %% |\n", 100 * bareLoop);
    std::printf("\nopen / goal (1.5 %%) = %.3f; open - closed = %.2f %%, bare loop - closed = %.2f %%\n",
                open / 0.015, 100 * (open - closed), 100 * (bareLoop - closed));
    return 0;
}
