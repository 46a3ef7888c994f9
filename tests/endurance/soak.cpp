// The soak run behind scripts/soak: vadapter sends numbered lines with
// malformed ones mixed in, faster than the receive worker can list them, for
// a given time. Passes (exit 0) when nothing crashed, memory stayed bounded,
// the rows came in vadapter's order and every line sent is accounted for:
// listed, dropped by the library (and counted) or, if malformed, dropped by
// the worker.
//   soak_receive [--minutes M] [--rate LINES_PER_S] [--malformed K]
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "link.h"
#include "process_probe.h"
#include "recv_thread.h"
#include "row_sequence.h"
#include "traffic.h"
#include "uart.h"
#include "vadapter_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace cantester;

constexpr uint8_t kPort = 1;
// Resident memory may grow this much from its level after the first minute.
constexpr std::size_t kMemoryGrowthKiB = 4096;

struct Options {
    double minutes = 30;
    unsigned rate = 2000;  // about twice the worker's ceiling
    unsigned malformed = 50;
};

Options parse(int argc, char **argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char *value = argv[i + 1];
        if (name == "--minutes") options.minutes = std::atof(value);
        else if (name == "--rate") options.rate = unsigned(std::atoi(value));
        else if (name == "--malformed") options.malformed = unsigned(std::atoi(value));
        else {
            std::fprintf(stderr, "soak_receive: unknown option %s\n", name.c_str());
            std::exit(2);
        }
    }
    return options;
}

struct Listing {
    unsigned long long rows = 0;
    unsigned long long notSequence = 0;  // rows that are no whole sequence line
    unsigned long long outOfOrder = 0;
    std::optional<uint32_t> last;
};

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const Options options = parse(argc, argv);
    const auto lines = static_cast<unsigned long long>(options.minutes * 60 * options.rate);

    // --count, not a stop signal, ends the traffic, so every line vadapter
    // generates is written to the terminal before it is asked to exit.
    vadapter_test::VadapterProcess adapter({"--sequence", "--rate", std::to_string(options.rate),
                                            "--burst", "4", "--malformed",
                                            std::to_string(options.malformed), "--count",
                                            std::to_string(lines)});
    ::setenv("UART_COM1", adapter.path().c_str(), 1);
    COMSettings.Port = kPort;
    if (const uint16_t result = Open_Com(kPort, 921600, 8, 0, 0); result != UART_OK) {
        std::fprintf(stderr, "Open_Com: %u\n", result);
        return 1;
    }
    COMOpened = true;

    TrafficModel model;
    TMyThread worker;
    QObject::connect(&worker, &TMyThread::messageReceived, &model, &TrafficModel::addMessage,
                     Qt::QueuedConnection);
    Listing listing;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int) {
        ++listing.rows;
        const auto number = endurance::rowSequence(model, first);
        if (!number) {
            ++listing.notSequence;
            return;
        }
        if (listing.last && *number <= *listing.last) ++listing.outOfOrder;
        listing.last = number;
    });

    const auto start = Clock::now();
    const double cpuAtStart = endurance::cpuSeconds();
    std::size_t memoryAfterAMinute = 0;
    std::size_t memoryMax = 0;
    int quietTicks = 0;  // consecutive reports with nothing waiting after the traffic
    const auto report = [&](const char *when) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const std::size_t memory = endurance::residentKiB();
        memoryMax = std::max(memoryMax, memory);
        std::printf("%s t=%.0fs rows=%llu dropped=%u rss_kib=%zu cpu=%.1f%%\n", when, elapsed,
                    listing.rows, Uart_DroppedLines(kPort), memory,
                    100 * (endurance::cpuSeconds() - cpuAtStart) / elapsed);
        std::fflush(stdout);
    };

    QTimer minute;
    QObject::connect(&minute, &QTimer::timeout, [&] {
        if (memoryAfterAMinute == 0) memoryAfterAMinute = endurance::residentKiB();
        report("progress");
    });
    minute.start(60000);

    // After the traffic's time: done once nothing has waited for half a second.
    QTimer drained;
    QObject::connect(&drained, &QTimer::timeout, [&] {
        if (Clock::now() - start < std::chrono::duration<double>(options.minutes * 60)) return;
        quietTicks = DataSizeInCom(kPort) == 0 ? quietTicks + 1 : 0;
        if (quietTicks == 5) application.quit();
    });
    drained.start(100);

    worker.start();
    application.exec();
    worker.requestInterruption();
    worker.wait();
    // Rows the worker emitted just before it stopped.
    QCoreApplication::processEvents();
    report("end");
    const uint32_t dropped = Uart_DroppedLines(kPort);
    COMOpened = false;
    Close_Com(kPort);

    const auto exit = adapter.stop();
    if (!exit) {
        std::fprintf(stderr, "vadapter did not exit\n");
        return 1;
    }
    const auto value = [&](const char *key) { return std::stoull(exit->summary.at(key)); };
    const unsigned long long generated = value("lines_generated");
    const unsigned long long sent = value("lines_sent");
    const unsigned long long malformed = value("lines_malformed");
    // Lines that reached the worker and listed nothing: must be malformed ones.
    const long long droppedByWorker =
        static_cast<long long>(sent) - static_cast<long long>(listing.rows) - dropped;
    const unsigned long long missingRegular = (sent - malformed) - listing.rows;

    std::printf("lines_generated=%llu lines_sent=%llu lines_malformed=%llu lines_skipped=%s\n",
                generated, sent, malformed, exit->summary.at("lines_skipped").c_str());
    std::printf("rows_listed=%llu dropped_by_library=%u dropped_by_worker=%lld "
                "regular_lines_not_listed=%llu\n",
                listing.rows, dropped, droppedByWorker, missingRegular);
    std::printf("rows_not_sequence=%llu rows_out_of_order=%llu\n", listing.notSequence,
                listing.outOfOrder);
    std::printf("rss_kib_after_1min=%zu rss_kib_max=%zu\n", memoryAfterAMinute, memoryMax);

    const bool accounted = generated == sent && droppedByWorker >= 0 &&
                           static_cast<unsigned long long>(droppedByWorker) <= malformed &&
                           missingRegular <= dropped;
    const bool ordered = listing.notSequence == 0 && listing.outOfOrder == 0;
    const bool bounded = memoryAfterAMinute == 0 || memoryMax <= memoryAfterAMinute + kMemoryGrowthKiB;
    std::printf("accounted=%s ordered=%s memory_bounded=%s\n", accounted ? "yes" : "no",
                ordered ? "yes" : "no", bounded ? "yes" : "no");
    return accounted && ordered && bounded ? 0 : 1;
}
