// The adapter's event loop: answers the host's lines and generates traffic.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "counters.h"
#include "host_line_reader.h"
#include "line_generator.h"
#include "options.h"
#include "output_queue.h"
#include "pseudo_terminal.h"
#include "stop_signals.h"
#include "ticker.h"

namespace vadapter {

enum class End { Signal, HangUp };

std::string_view endName(End end) noexcept;

class Adapter {
public:
    // generator: set when options.generate is.
    Adapter(PseudoTerminal &terminal, const StopSignals &signals, const Options &options,
            std::optional<LineGenerator> generator);

    // Runs until a stop signal, or the hang-up that options ask for. Throws
    // std::system_error or std::runtime_error when the terminal fails.
    End run();

    const Counters &counters() const noexcept { return counters_; }

private:
    enum class State { Serving, HangingUp };
    using Clock = std::chrono::steady_clock;

    void readHost();
    void answer(std::string_view line);
    void generate(std::uint64_t ticks);
    bool generatedAll() const noexcept;
    void flush();
    bool hostHasReadAll();

    PseudoTerminal &terminal_;
    const StopSignals &signals_;
    const Options &options_;
    std::optional<LineGenerator> generator_;
    Ticker ticker_;
    HostLineReader reader_;
    OutputQueue output_;
    Counters counters_;
    State state_ = State::Serving;
    std::optional<Clock::time_point> drainedSince_;
};

}  // namespace vadapter
