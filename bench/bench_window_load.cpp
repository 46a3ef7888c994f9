// The window while rows arrive as fast as the worker lists them (vadapter
// sends more): how late its event loop answers, and its memory. Two probes
// run on the window's thread:
//   a timer armed every 5 ms, its lateness being what any event waits;
//   a key press posted to SendEdit every 100 ms, timed until the text changes.
// First with the port closed (the baseline), then with the port open until
// 100,000 rows have been listed. Resident memory after start-up, after the
// first 10,000 rows and after 100,000.
//   bench_window_load [--rows N]
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "form1.h"
#include "link.h"
#include "process_probe.h"
#include "receive_rig.h"
#include "stats.h"
#include "traffic_view.h"
#include "uart.h"
#include "vadapter_process.h"

namespace {

using bench::monotonicSeconds;

constexpr int kTimerMs = 5;
constexpr int kKeyEveryMs = 100;

// Both probes and the lambdas that serve them run on the event loop's own thread, so the samples
// and time stamps need no lock. A blocked loop shows up in both figures.
class Probes {
public:
    explicit Probes(QLineEdit &edit) : edit_(edit) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The timer's own 5 ms is taken off: armed at 2.0000 s and fired at 2.0062 s gives 6.2
            // - 5 = 1.2 ms.
            timerLateness.push_back((monotonicSeconds() - armedAt_) * 1e3 - kTimerMs);
            // Armed again after the sample is stored, so a late firing delays the next start
            // instead of being counted in the next sample too.
            arm();
        });
        keys_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&keys_, &QTimer::timeout, [this] {
            // A press is still on its way. Posting another would overwrite its time stamp, so a
            // 350 ms stall gives one long sample rather than several short ones.
            if (keyPostedAt_ >= 0) return;
            keyPostedAt_ = monotonicSeconds();
            // Posted, not sent: the press waits its turn in the event queue, and that wait is part
            // of the delay. The queue takes ownership of the event.
            QCoreApplication::postEvent(&edit_, new QKeyEvent(QEvent::KeyPress, Qt::Key_A,
                                                              Qt::NoModifier, QStringLiteral("a")));
        });
        QObject::connect(&edit_, &QLineEdit::textChanged, [this] {
            if (keyPostedAt_ < 0) return;
            keyDelays.push_back((monotonicSeconds() - keyPostedAt_) * 1e3);
            keyPostedAt_ = -1;
            // Emptying the field gives each press the same work to do; the blocker keeps clear()
            // from emitting textChanged again from inside this handler.
            const QSignalBlocker quiet(&edit_);
            edit_.clear();
        });
    }

    // Drops the samples of the phase before, so a caller that still needs them copies them first.
    void start() {
        timerLateness.clear();
        keyDelays.clear();
        arm();
        keys_.start(kKeyEveryMs);
    }
    void stop() {
        timer_.stop();
        keys_.stop();
    }

    std::vector<double> timerLateness;  // ms
    std::vector<double> keyDelays;      // ms

private:
    void arm() {
        armedAt_ = monotonicSeconds();
        timer_.start(kTimerMs);
    }

    QLineEdit &edit_;
    QTimer timer_;
    QTimer keys_;
    double armedAt_ = 0;
    // Negative while no press is outstanding.
    double keyPostedAt_ = -1;
};

void printRow(const char *name, const std::vector<double> &values) {
    const bench::Summary s = bench::summarize(values);
    std::printf("| %s | %zu | %.3f | %.3f | %.3f | %.3f |\n", name, values.size(), s.median, s.mean, s.p99,
                s.max);
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const unsigned long long target = argc > 2 && std::string(argv[1]) == "--rows" ? std::atoll(argv[2]) : 100000;

    // Declared before the window, so it is destroyed after it. 3000 lines a second is more than a
    // worker that sleeps 1 ms each pass can list, so lines keep waiting.
    vadapter_test::VadapterProcess adapter({"--sequence", "--rate", "3000", "--burst", "3", "--quiet"});
    ::setenv("UART_COM1", adapter.path().c_str(), 1);
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    bench::runEventLoop(1);
    const std::size_t rssStart = endurance::residentKiB();

    Probes probes(*window.SendEdit);
    probes.start();
    // Ten seconds give at most about 2000 timer samples and 100 key samples.
    bench::runEventLoop(10);
    probes.stop();
    const auto idleTimer = probes.timerLateness;
    const auto idleKeys = probes.keyDelays;

    // Counted from the insert signal, because the model empties itself at 500 rows and its own row
    // count would not show the total.
    unsigned long long rows = 0;
    std::size_t rssAt10k = 0;
    QEventLoop loop;
    QObject::connect(window.ListView1->model(), &QAbstractItemModel::rowsInserted, [&] {
        ++rows;
        if (rows == 10000) rssAt10k = endurance::residentKiB();
        if (rows == target) loop.quit();
    });
    window.Button_OpenCOM->click();
    if (!cantester::COMOpened) return 1;
    const double start = monotonicSeconds();
    const double cpuBefore = endurance::cpuSeconds();
    probes.start();
    // The limit assumes at least 500 rows a second: 100,000 rows get 200 s. If it runs out first,
    // the results below use the rows that did arrive.
    bench::runEventLoop(loop, double(target) / 500);
    probes.stop();
    const double elapsed = monotonicSeconds() - start;
    // CPU seconds per second of wall time: 12 s used in 120 s is 0.1, printed as 10.0 %.
    const double cpu = (endurance::cpuSeconds() - cpuBefore) / elapsed;
    const std::size_t rssEnd = endurance::residentKiB();
    window.Button_CloseCOM->click();

    std::printf("| probe | samples | median ms | mean ms | p99 ms | max ms |\n|---|---:|---:|---:|---:|---:|\n");
    printRow("timer lateness, port closed", idleTimer);
    printRow("timer lateness, rows arriving", probes.timerLateness);
    printRow("key to text, port closed", idleKeys);
    printRow("key to text, rows arriving", probes.keyDelays);
    std::printf("\nrows listed %llu in %.1f s: %.1f rows/s; CPU %.1f %% of one core\n", rows, elapsed,
                double(rows) / elapsed, 100 * cpu);
    // The growth is subtracted as doubles, since resident memory can shrink and an unsigned
    // difference would wrap.
    std::printf("RSS after start-up %.1f MiB, after 10,000 rows %.1f MiB, after %llu rows %.1f MiB "
                "(growth from 10,000 rows: %.2f MiB)\n",
                rssStart / 1024.0, rssAt10k / 1024.0, rows, rssEnd / 1024.0,
                (double(rssEnd) - double(rssAt10k)) / 1024.0);
    return 0;
}
