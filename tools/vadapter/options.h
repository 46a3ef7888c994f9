// vadapter's command line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vadapter {

struct Options {
    std::string linkPath;  // empty: no link
    bool loopback = true;
    bool quiet = false;

    bool generate = false;  // any generating option was given
    std::uint64_t rate = 100;  // lines per second
    std::uint64_t burst = 1;   // lines per tick
    std::uint64_t count = 0;   // 0: no end
    bool sequence = false;
    std::string filePath;
    std::uint64_t malformedEvery = 0;  // 0: none
    std::uint64_t hangupAfter = 0;     // 0: never
};

struct ParsedCommandLine {
    enum class Action { Run, Help, Fail };
    Action action = Action::Run;
    Options options;
    std::string error;  // for Fail
};

// args: the arguments after the program's name.
ParsedCommandLine parseCommandLine(std::span<const char *const> args);

std::string_view usage() noexcept;

}  // namespace vadapter
