// Receive throughput with lines always waiting: vadapter sends numbered lines
// faster than the worker takes them, through the real libuart.so, worker and
// traffic model on an event loop. Three phases in one run:
//   timed copy, 50 us slack: the worker's loop with each pass and each 1 ms
//       sleep timed, at Linux's default timer slack;
//   timed copy, 1 ns slack: the same with the slack TMyThread sets;
//   TMyThread: the worker itself, untimed.
// The ceiling is 1000 / (1 ms + the pass time measured with 1 ns slack).
//   bench_receive [--seconds S] [--rate LINES_PER_S]
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/prctl.h>

#include "link.h"
#include "receive_pass.h"
#include "receive_rig.h"
#include "recv_thread.h"
#include "stats.h"
#include "uart.h"

namespace {

using bench::monotonicSeconds;

// Length of a --sequence line: DataSizeInCom counts these bytes per line.
constexpr double kSequenceLineBytes = 26;

// TMyThread's loop, line for line, with each pass and each sleep timed.
class TimedPasses : public TMyThread {
public:
    explicit TimedPasses(unsigned long slackNs) : slackNs_(slackNs) {}
    std::vector<double> passes;  // ms
    std::vector<double> sleeps;  // ms

protected:
    void run() override {
        ::prctl(PR_SET_TIMERSLACK, slackNs_, 0UL, 0UL, 0UL);
        passes.reserve(100000);
        sleeps.reserve(100000);
        const auto state = std::make_unique<cantester::ReceiveState>();
        while (!isInterruptionRequested()) {
            const double start = monotonicSeconds();
            if (cantester::receivePass(*state)) emit messageReceived(state->msg);
            const double slept = monotonicSeconds();
            QThread::msleep(1);
            const double end = monotonicSeconds();
            passes.push_back((slept - start) * 1e3);
            sleeps.push_back((end - slept) * 1e3);
        }
    }

private:
    unsigned long slackNs_;
};

struct Phase {
    double rowsPerSecond = 0;
    double arrivedPerSecond = 0;  // lines that reached the library
};

// Runs `worker` for a second to settle, then measures for `seconds`.
Phase measure(bench::ReceiveRig &rig, TMyThread &worker, double seconds) {
    rig.connect(worker);
    worker.start();
    bench::runEventLoop(1);
    const auto sample = [&] {
        return std::array<double, 4>{monotonicSeconds(), double(rig.rows),
                                     double(Uart_DroppedLines(1)),
                                     double(DataSizeInCom(1)) / kSequenceLineBytes};
    };
    const auto before = sample();
    bench::runEventLoop(seconds);
    const auto after = sample();
    bench::stop(worker);
    const double elapsed = after[0] - before[0];
    const double rows = after[1] - before[1];
    const double arrived = rows + (after[2] - before[2]) + (after[3] - before[3]);
    return {rows / elapsed, arrived / elapsed};
}

void printTimed(const char *name, const TimedPasses &timed, const Phase &phase) {
    const bench::Summary pass = bench::summarize(timed.passes);
    const bench::Summary sleep = bench::summarize(timed.sleeps);
    std::printf("| %s | %.1f | %.1f | %.4f | %.4f | %.4f | %.4f | %.4f |\n", name,
                phase.rowsPerSecond, phase.arrivedPerSecond, pass.mean, pass.p99, sleep.mean,
                sleep.median, sleep.p99);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    double seconds = 10;
    std::string rate = "3000";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (name == "--rate") rate = argv[i + 1];
    }
    // Three lines a tick: vadapter's own timer need not keep up with 3000 ticks/s.
    bench::ReceiveRig rig({"--sequence", "--rate", rate, "--burst", "3", "--quiet"});

    TimedPasses defaultSlack(50000);
    const Phase atDefault = measure(rig, defaultSlack, seconds);
    TimedPasses fineSlack(1);
    const Phase atFine = measure(rig, fineSlack, seconds);
    TMyThread worker;
    const Phase real = measure(rig, worker, seconds);

    std::printf("| phase | rows/s | lines reaching the library /s | pass mean ms | pass p99 ms "
                "| sleep mean ms | sleep median ms | sleep p99 ms |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    printTimed("timed copy, 50 us slack", defaultSlack, atDefault);
    printTimed("timed copy, 1 ns slack", fineSlack, atFine);
    std::printf("| TMyThread | %.1f | %.1f | | | | | |\n", real.rowsPerSecond, real.arrivedPerSecond);

    const double passMs = bench::summarize(fineSlack.passes).mean;
    const double ceiling = 1000 / (1 + passMs);
    std::printf("\nceiling 1000 / (1 ms + %.4f ms) = %.1f rows/s\n", passMs, ceiling);
    std::printf("TMyThread / ceiling = %.3f; TMyThread / lines reaching the library = %.3f\n",
                real.rowsPerSecond / ceiling, real.rowsPerSecond / real.arrivedPerSecond);
    std::printf("50 us slack copy / ceiling = %.3f; 1 ns slack copy / ceiling = %.3f\n",
                atDefault.rowsPerSecond / ceiling, atFine.rowsPerSecond / ceiling);
    return 0;
}
