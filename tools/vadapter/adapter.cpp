#include "adapter.h"

#include <array>
#include <stdexcept>

#include <poll.h>

namespace vadapter {
namespace {

constexpr std::size_t kReadChunk = 4096;
// A host with this much unread is behind: ticks are skipped until it catches
// up, so one that is away finds no more than about this much waiting.
constexpr std::size_t kHostBehind = 1024;
// Generated lines are written in chunks of about this size; the terminal
// that does not take a whole chunk is full, and the rest of the tick is skipped.
constexpr std::size_t kWriteChunk = 4096;
// Replies to a host that does not read wait here; past this much the host's
// own lines are left in the terminal until it reads again.
constexpr std::size_t kReadHostBelow = 65536;
// The kernel moves written bytes into the host's input a moment after the
// write, so an empty input is trusted only once it has stayed empty this long.
constexpr auto kDrainSettle = std::chrono::milliseconds(50);
constexpr int kDrainPollMs = 1;
constexpr short kTerminalGone = POLLHUP | POLLERR | POLLNVAL;

}  // namespace

std::string_view endName(End end) noexcept {
    switch (end) {
    case End::Signal: return "signal";
    case End::HangUp: return "hangup";
    }
    return "";
}

Adapter::Adapter(PseudoTerminal &terminal, const StopSignals &signals, const Options &options,
                 std::optional<LineGenerator> generator)
    : terminal_(terminal), signals_(signals), options_(options), generator_(std::move(generator)) {}

End Adapter::run() {
    // The rate counts lines, and each tick carries a burst of them.
    if (generator_)
        ticker_.start(std::chrono::nanoseconds(options_.burst * 1'000'000'000 / options_.rate));
    for (;;) {
        short terminalEvents = 0;
        if (state_ == State::Serving && output_.size() < kReadHostBelow) terminalEvents |= POLLIN;
        if (!output_.empty()) terminalEvents |= POLLOUT;
        std::array<pollfd, 3> fds{{
            {signals_.fd(), POLLIN, 0},
            {terminal_.master(), terminalEvents, 0},
            {ticker_.fd(), POLLIN, 0},
        }};
        const int timeout = state_ == State::HangingUp ? kDrainPollMs : -1;
        if (::poll(fds.data(), fds.size(), timeout) < 0) {
            if (errno == EINTR) continue;
            throwLastError("poll");
        }
        if (fds[0].revents != 0) return End::Signal;
        // The slave we hold keeps the master from hanging up; if it does all
        // the same, it would stay ready for ever.
        if ((fds[1].revents & kTerminalGone) != 0) throw std::runtime_error("the terminal hung up");
        if ((fds[1].revents & POLLIN) != 0) readHost();
        if ((fds[2].revents & POLLIN) != 0) generate(ticker_.takeTicks());
        flush();
        if (state_ == State::HangingUp && hostHasReadAll()) {
            terminal_.hangUp();
            return End::HangUp;
        }
    }
}

void Adapter::readHost() {
    std::array<char, kReadChunk> chunk;
    const ssize_t n = ::read(terminal_.master(), chunk.data(), chunk.size());
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n < 0) throwLastError("read from the terminal");
    if (n == 0) throw std::runtime_error("the terminal hung up");
    reader_.feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)),
                 [this](std::string_view line) { answer(line); });
}

void Adapter::answer(std::string_view line) {
    ++counters_.linesReceived;
    const Verdict verdict = classifyHostLine(line);
    ++counters_[verdict];
    switch (verdict) {
    case Verdict::Message:
        if (options_.loopback) {
            output_.push(line, "\r");
            ++counters_.loopedBack;
        }
        break;
    case Verdict::Command:
        break;
    case Verdict::Empty:
    case Verdict::UnknownCommand:
    case Verdict::BadMessage:
    case Verdict::TooLong:
        output_.push("\a", "");
        break;
    }
}

void Adapter::generate(std::uint64_t ticks) {
    std::uint64_t due = ticks * options_.burst;
    // Lines missed while the host was behind are not made up: a host back
    // from a pause gets the rate, not a flood.
    if (!output_.empty() || terminal_.unreadByHost() >= kHostBehind) {
        counters_.linesSkipped += due;
        return;
    }
    while (due > 0 && !generatedAll()) {
        const GeneratedLine line = generator_->next();
        output_.push(line.text, "\r");
        ++counters_.linesGenerated;
        counters_.linesMalformed += line.malformed ? 1 : 0;
        --due;
        if (output_.size() >= kWriteChunk) {
            flush();
            if (!output_.empty()) break;
        }
    }
    if (!generatedAll()) {
        counters_.linesSkipped += due;
        return;
    }
    ticker_.stop();
    if (options_.hangupAfter != 0) state_ = State::HangingUp;
}

bool Adapter::generatedAll() const noexcept {
    const std::uint64_t limit = options_.hangupAfter != 0 ? options_.hangupAfter : options_.count;
    return limit != 0 && counters_.linesGenerated >= limit;
}

void Adapter::flush() {
    output_.writeTo(terminal_.master());
    counters_.linesSent = output_.linesWritten();
}

bool Adapter::hostHasReadAll() {
    if (!output_.empty() || terminal_.unreadByHost() != 0) {
        drainedSince_.reset();
        return false;
    }
    const Clock::time_point now = Clock::now();
    if (!drainedSince_) drainedSince_ = now;
    return now - *drainedSince_ >= kDrainSettle;
}

}  // namespace vadapter
