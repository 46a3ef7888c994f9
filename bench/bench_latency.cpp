// Latency from a line written to the adapter's terminal to its row in the
// traffic model, at a modest rate. The program plays the adapter itself on a
// pseudo-terminal it opens, so it knows when each line was written: line n
// carries n as its identifier. Two phases in one run:
//   the terminal alone: a thread blocked in poll() on the terminal reads each
//       line, the least time any reader can take;
//   the receive path: libuart.so, TMyThread and the model on the event loop,
//       the latency taken when the model reports the row inserted.
//   bench_latency [--seconds S] [--rate LINES_PER_S]
#include <QCoreApplication>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "link.h"
#include "receive_rig.h"
#include "recv_thread.h"
#include "stats.h"
#include "traffic.h"
#include "uart.h"

namespace {

using bench::monotonicSeconds;

// The adapter's end of a pseudo-terminal, writing line n = "e<n as 8 hex digits>0".
class Writer {
public:
    Writer() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) fail("posix_openpt");
        path_ = ::ptsname(master_);
    }
    ~Writer() { ::close(master_); }

    const std::string &path() const { return path_; }

    // Writes `count` lines at `rate` a second from another thread, each
    // stamped in writtenAt just before it is written.
    void start(int count, double rate) {
        writtenAt = std::vector<std::atomic<double>>(std::size_t(count));
        thread_ = std::thread([this, count, rate] {
            timespec tick{};
            ::clock_gettime(CLOCK_MONOTONIC, &tick);
            const long periodNs = long(1e9 / rate);
            for (int n = 0; n < count; ++n) {
                tick.tv_nsec += periodNs;
                while (tick.tv_nsec >= 1000000000) {
                    tick.tv_nsec -= 1000000000;
                    ++tick.tv_sec;
                }
                while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &tick, nullptr) != 0) {}
                std::array<char, 16> line{};
                std::snprintf(line.data(), line.size(), "e%08X0\r", unsigned(n));
                writtenAt[std::size_t(n)].store(monotonicSeconds());
                if (::write(master_, line.data(), 11) != 11) fail("write");
            }
        });
    }
    void join() { thread_.join(); }

    std::vector<std::atomic<double>> writtenAt;

private:
    static void fail(const char *what) {
        std::perror(what);
        std::exit(1);
    }
    int master_ = -1;
    std::string path_;
    std::thread thread_;
};

// The terminal alone: reads lines off the slave as soon as poll() says so.
std::vector<double> terminalLatencies(Writer &writer, int count, double rate) {
    const int slave = ::open(writer.path().c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    std::vector<double> latencies;
    writer.start(count, rate);
    std::string pending;
    while (int(latencies.size()) < count) {
        pollfd ready{slave, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0) break;
        std::array<char, 256> chunk;
        const ssize_t got = ::read(slave, chunk.data(), chunk.size());
        const double now = monotonicSeconds();
        if (got <= 0) break;
        pending.append(chunk.data(), std::size_t(got));
        for (std::size_t end; (end = pending.find('\r')) != std::string::npos; pending.erase(0, end + 1)) {
            const auto n = std::strtoul(pending.substr(1, 8).c_str(), nullptr, 16);
            latencies.push_back((now - writer.writtenAt[n].load()) * 1e3);
        }
    }
    writer.join();
    ::close(slave);
    return latencies;
}

// The receive path: the row's identifier says which line it is.
std::vector<double> rowLatencies(Writer &writer, int count, double rate) {
    ::setenv("UART_COM1", writer.path().c_str(), 1);
    cantester::COMSettings.Port = 1;
    if (Open_Com(1, 921600, 8, 0, 0) != UART_OK) {
        std::fprintf(stderr, "Open_Com failed on %s\n", writer.path().c_str());
        std::exit(1);
    }
    cantester::COMOpened = true;
    cantester::TrafficModel model;
    TMyThread worker;
    QObject::connect(&worker, &TMyThread::messageReceived, &model,
                     &cantester::TrafficModel::addMessage, Qt::QueuedConnection);
    std::vector<double> latencies;
    QEventLoop loop;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int row, int) {
        const double now = monotonicSeconds();
        const auto n = model.data(model.index(row, 2)).toString().toUInt(nullptr, 16);
        latencies.push_back((now - writer.writtenAt[n].load()) * 1e3);
        if (int(latencies.size()) == count) loop.quit();
    });
    worker.start();
    writer.start(count, rate);
    bench::runEventLoop(loop, count / rate + 5);
    if (int(latencies.size()) < count)
        std::fprintf(stderr, "only %zu of %d rows arrived\n", latencies.size(), count);
    writer.join();
    worker.requestInterruption();
    worker.wait();
    cantester::COMOpened = false;
    Close_Com(1);
    return latencies;
}

void print(const char *name, const std::vector<double> &latencies) {
    const bench::Summary s = bench::summarize(latencies);
    std::printf("| %s | %zu | %.3f | %.3f | %.3f | %.3f |\n", name, latencies.size(), s.mean, s.median,
                s.p99, s.max);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    double seconds = 20;
    double rate = 100;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (name == "--rate") rate = std::atof(argv[i + 1]);
    }
    const int count = int(seconds * rate);
    Writer writer;
    const auto terminal = terminalLatencies(writer, count, rate);
    const auto rows = rowLatencies(writer, count, rate);

    std::printf("| path | lines | mean ms | median ms | p99 ms | max ms |\n|---|---:|---:|---:|---:|---:|\n");
    print("terminal alone (poll + read)", terminal);
    print("to the row in the model", rows);
    const double median = bench::summarize(rows).median;
    std::printf("\nmedian / goal (2 ms) = %.3f; median - terminal median = %.3f ms\n", median / 2,
                median - bench::summarize(terminal).median);
    return 0;
}
