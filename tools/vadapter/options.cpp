/*
 * Turns the arguments into an Options value by looking each name up in three constant tables:
 * flags without a value, options that take text and options that take a number. A row carries what
 * to store and where, so the parsing loop spells out no option but help. The loop ends at the
 * first argument it can't accept; checks that span two options wait until it has finished, so the
 * order on the command line doesn't matter to them. The usage text is a separate literal that the
 * tables do not feed, so a new option has to be written in both places.
 */
#include "options.h"

#include <charconv>
#include <limits>
#include <optional>

namespace vadapter {
namespace {

// Serves both as an upper bound that refuses nothing and as the mark by which range() chooses its
// "or more" wording.
constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// The lambdas in the table capture nothing, so they convert to this plain function pointer and the
// table can be constexpr.
struct FlagOption {
    std::string_view name;
    void (*set)(Options &);
};

// generates is true where giving the option turns traffic generation on: --file does, while --link
// alone leaves generate false.
struct TextOption {
    std::string_view name;
    std::string Options::*field;
    bool generates;
};

// Both bounds are inclusive. A minimum of 1 keeps the "none" and "never" zeros of malformedEvery
// and hangupAfter from being given explicitly; --count admits its zero.
struct NumberOption {
    std::string_view name;
    std::uint64_t Options::*field;
    std::uint64_t min;
    std::uint64_t max;
};

constexpr FlagOption kFlagOptions[] = {
    {"--no-loopback", [](Options &options) { options.loopback = false; }},
    {"--quiet", [](Options &options) { options.quiet = true; }},
    {"--sequence",
     [](Options &options) {
         // Flag rows have no generates column, so a flag that starts traffic must set generate
         // itself.
         options.sequence = true;
         options.generate = true;
     }},
};

constexpr TextOption kTextOptions[] = {
    {"--link", &Options::linkPath, false},
    {"--file", &Options::filePath, true},
};

// Every number option generates traffic.
constexpr NumberOption kNumberOptions[] = {
    {"--rate", &Options::rate, 1, 1'000'000},
    {"--burst", &Options::burst, 1, 10'000},
    {"--count", &Options::count, 0, kNoLimit},
    {"--malformed", &Options::malformedEvery, 1, kNoLimit},
    {"--hangup-after", &Options::hangupAfter, 1, kNoLimit},
};

// Exact, case-sensitive search. The result points into a table of static lifetime; null means the
// name is not in this one, and the caller then tries the others.
template <typename Option, std::size_t N>
const Option *find(const Option (&options)[N], std::string_view name) {
    for (const Option &option : options)
        if (option.name == name) return &option;
    return nullptr;
}

// Accepts decimal digits and nothing else: from_chars skips no spaces and takes no plus sign, nor
// a minus for an unsigned type.
std::optional<std::uint64_t> readNumber(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" reads as 12 but stops at the x. A number of
    // 2^64 or more comes back as an error instead of wrapping.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string range(const NumberOption &option) {
    if (option.max == kNoLimit) return std::to_string(option.min) + " or more";
    return "from " + std::to_string(option.min) + " to " + std::to_string(option.max);
}

// Starts from a fresh result, so options read before the error do not reach the caller.
ParsedCommandLine failure(std::string error) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::Fail;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const char *const> args) {
    ParsedCommandLine parsed;
    Options &options = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;  // --name=value
        // Splits at the first '=' only, so "--link=/tmp/a=b" gives the value "/tmp/a=b".
        // Single-dash arguments stay whole.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const std::string quoted = "'" + std::string(name) + "'";

        // Help wins over everything after it, even a bad option, but an error further left has
        // already returned.
        if (name == "-h" || name == "--help") {
            parsed.action = ParsedCommandLine::Action::Help;
            return parsed;
        }
        if (const FlagOption *flag = find(kFlagOptions, name)) {
            // Only the "=" form can set a value by now. With "--quiet yes", the "yes" is met on
            // the next round and refused as an unexpected argument.
            if (value) return failure("option " + quoted + " takes no value");
            flag->set(options);
            continue;
        }
        const TextOption *text = find(kTextOptions, name);
        const NumberOption *number = find(kNumberOptions, name);
        if (text == nullptr && number == nullptr) {
            if (name.starts_with("-")) return failure("unknown option " + quoted);
            return failure("unexpected argument " + quoted);
        }
        // Takes the next argument whatever it looks like, so "--rate -5" is reported as a bad
        // number, not as an unknown option. "--rate=" has a value, though an empty one, and so
        // leaves the next argument alone.
        if (!value && i + 1 < args.size()) value = args[++i];
        if (!value) return failure("option " + quoted + " needs a value");
        if (text != nullptr) {
            if (value->empty()) return failure("option " + quoted + " needs a path");
            // Copies the text out of the caller's argument. When an option is repeated, the last
            // one wins.
            options.*text->field = *value;
            // The "or" keeps generate on when --link follows an option that has already set it.
            options.generate = options.generate || text->generates;
        } else {
            const auto read = readNumber(*value);
            if (!read || *read < number->min || *read > number->max)
                return failure("option " + quoted + ": '" + std::string(*value) +
                               "' is not a number " + range(*number));
            options.*number->field = *read;
            options.generate = true;
        }
    }

    // An empty filePath can only mean that --file was not given, since an empty path is refused
    // above.
    if (options.sequence && !options.filePath.empty())
        return failure("--sequence and --file exclude each other");
    // Zero means no limit on either side, so the two are compared only when both are set. Equal
    // values pass: 5 with --count 5 is reached by the last line, 6 is not.
    if (options.hangupAfter != 0 && options.count != 0 && options.hangupAfter > options.count)
        return failure("--hangup-after is never reached: it is beyond --count");
    return parsed;
}

std::string_view usage() noexcept {
    return R"(Usage: vadapter [OPTION]...
Plays a serial-to-CAN adapter on a pseudo-terminal. The first line of standard
output is the terminal's path (e.g. /dev/pts/3): open it as the adapter's port.

Lines from the host end at CR or LF (CR LF counts once). The adapter answers:
  a CAN message: t, T (3-digit identifier), e, E (8 digits), DLC 0-8, exactly
    as long as letter and DLC say          accepted, sent back as received
  O, C, S0 to S8                           accepted, no reply
  anything else (empty, unknown, malformed, over 100 characters)
                                           one BEL byte (0x07)

Options:
  --link PATH       also make PATH a symbolic link to the terminal (a link
                    already there is replaced; removed at exit)
  --no-loopback     accept messages without sending them back
  --quiet           no summary at the end
  -h, --help        this help

Generating traffic toward the host (on when any of these is given):
  --rate N          N lines per second (default 100, at most 1000000)
  --burst N         N lines back to back per tick, so rate/N ticks per second
                    (default 1, at most 10000)
  --count N         stop generating after N lines (default 0: never)
  --sequence        lines carry a sequence number: e000001008SSSSSSSSCCCCCCCC,
                    a 29-bit data frame, identifier 0x100, DLC 8, SSSSSSSS the
                    number (from 0, most significant byte first), CCCCCCCC its
                    bitwise complement
  --file PATH       lines are PATH's non-empty lines, sent as they are, in
                    order, from the top again after the last
  --malformed K     every K-th line is malformed instead, in turn t12X0 (bad
                    hex digit), x1230 (unknown letter), t1238AA (cut short);
                    the regular lines go on between them with no gap
  --hangup-after N  after N lines, once the host has read them, close the
                    terminal as an unplugged adapter would, and exit
Without --sequence or --file the lines are t, T, e and E messages in turn, with
every DLC. While the host is behind (over 1 KiB sent to it still unread, or the
terminal full) ticks are skipped, not made up later; so a host that opens the
port late finds at most about 1 KiB of lines waiting.

At the end (SIGINT, SIGTERM, SIGHUP, or the hang-up) a summary goes to standard
error, one key=value a line: end (signal, hangup or error), lines_received,
accepted_messages, accepted_commands, errors_empty, errors_unknown_command,
errors_bad_message, errors_too_long, looped_back, lines_generated,
lines_malformed, lines_skipped, lines_sent.

Exit status: 0 at the end, 1 if the terminal fails, 2 for a bad command line.
)";
}

}  // namespace vadapter
