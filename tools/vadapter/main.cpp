// vadapter: a serial-to-CAN adapter played on a pseudo-terminal.
#include <cstdio>
#include <exception>
#include <optional>
#include <span>

#include "adapter.h"
#include "line_file.h"
#include "slave_link.h"

namespace {

using namespace vadapter;

// Scripts can tell a failed run from a bad command line; a run ended by a stop signal or the
// hang-up returns 0.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

std::optional<LineGenerator> makeGenerator(const Options &options) {
    if (!options.generate) return std::nullopt;
    // A file path outranks options.sequence. The file is read here, before run opens the terminal,
    // so an unreadable one fails before any path is printed.
    if (!options.filePath.empty())
        return LineGenerator(LineGenerator::Content::File, readLineFile(options.filePath),
                             options.malformedEvery);
    const auto content =
        options.sequence ? LineGenerator::Content::Sequence : LineGenerator::Content::Pattern;
    return LineGenerator(content, {}, options.malformedEvery);
}

void printSummary(const Options &options, const Counters &counters, std::string_view end) {
    // The summary goes to stderr, which leaves stdout to the slave path.
    if (!options.quiet) std::fputs(formatSummary(counters, end).c_str(), stderr);
}

int run(const Options &options) {
    // Locals are destroyed in reverse order, so the adapter goes before the signals, options and
    // terminal it refers to, and the link goes before the terminal. Keep the declarations in this
    // order.
    const StopSignals signals;
    std::optional<LineGenerator> generator = makeGenerator(options);
    PseudoTerminal terminal = PseudoTerminal::open();
    std::optional<SlaveLink> link;
    if (!options.linkPath.empty()) link.emplace(options.linkPath, terminal.slavePath());

    // Scripts and tests wait for this line to know where to connect.
    std::printf("%s\n", terminal.slavePath().c_str());
    // stdout is usually fully buffered when it is a pipe, and adapter.run() blocks next, so
    // without the flush a waiting script would not see the path.
    std::fflush(stdout);

    Adapter adapter(terminal, signals, options, std::move(generator));
    // Caught here and not only in main because the counters live in the adapter: a run that fails
    // midway still prints its summary, with end=error. Failures before this point reach main and
    // give only the message.
    try {
        const End end = adapter.run();
        printSummary(options, adapter.counters(), endName(end));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vadapter: %s\n", error.what());
        printSummary(options, adapter.counters(), "error");
        return kExitFailure;
    }
}

}  // namespace

int main(int argc, char **argv) {
    // Drops the program name; with no arguments the span is empty.
    const std::span<const char *const> args(argv + 1, static_cast<std::size_t>(argc - 1));
    const ParsedCommandLine parsed = parseCommandLine(args);
    switch (parsed.action) {
    case ParsedCommandLine::Action::Help:
        std::fputs(usage().data(), stdout);
        return 0;
    case ParsedCommandLine::Action::Fail:
        std::fprintf(stderr, "vadapter: %s\nTry 'vadapter --help'.\n", parsed.error.c_str());
        return kExitUsage;
    case ParsedCommandLine::Action::Run:
        break;
    }
    try {
        return run(parsed.options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vadapter: %s\n", error.what());
        return kExitFailure;
    }
}
