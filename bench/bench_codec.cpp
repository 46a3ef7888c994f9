// Reading and writing typical message texts, each against two baselines
// measured in the same run: a plain copy of the text, and a conventional
// decode that copies each field out and converts it with strtoul.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "can_text.h"

namespace {

using namespace std::literals;
using cantester::ReadResult;
using cantester::TCANMessage;

void BM_ReadCANText(benchmark::State &state, std::string_view text) {
    TCANMessage msg;
    for (auto _ : state) {
        std::string_view input = text;
        benchmark::DoNotOptimize(input);  // keeps the text unknown to the optimiser
        ReadResult result = cantester::readCANText(input, msg);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(msg);
    }
}

void BM_WriteCANText(benchmark::State &state, std::string_view text) {
    TCANMessage msg;
    if (cantester::readCANText(text, msg) != ReadResult::Message) {
        state.SkipWithError("not a message");
        return;
    }
    char out[cantester::kMaxCANText];
    for (auto _ : state) {
        benchmark::DoNotOptimize(msg);
        std::size_t length = cantester::writeCANText(msg, out);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}

// Baseline: the least any reader must do, touch every byte of the text once.
void BM_CopyText(benchmark::State &state, std::string_view text) {
    char out[64];
    for (auto _ : state) {
        std::string_view input = text;
        benchmark::DoNotOptimize(input);
        std::memcpy(out, input.data(), std::min(input.size(), sizeof out));
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}

// Baseline: the usual C way, each field copied out and given to strtoul. It
// checks less than the reader does (strtoul stops at the first non-digit).
bool strtoulDecode(std::string_view text, TCANMessage &msg) {
    if (text.empty()) return false;
    const char letter = text[0];
    const bool extended = letter == 'e' || letter == 'E';
    const bool remote = letter == 'T' || letter == 'E';
    const std::size_t idDigits = extended ? 8 : 3;
    if (text.size() < idDigits + 2) return false;
    char field[9];
    const auto hex = [&](std::size_t at, std::size_t digits) {
        std::memcpy(field, text.data() + at, digits);
        field[digits] = '\0';
        return std::strtoul(field, nullptr, 16);
    };
    msg.Mode = extended;
    msg.RTR = remote;
    msg.ID = static_cast<uint32_t>(hex(1, idDigits));
    msg.DLC = static_cast<int32_t>(hex(1 + idDigits, 1));
    const int32_t bytes = remote ? 0 : std::min(msg.DLC, 8);
    if (text.size() < idDigits + 2 + 2 * static_cast<std::size_t>(bytes)) return false;
    for (int32_t i = 0; i < bytes; ++i) {
        msg.Data[i] = static_cast<int32_t>(hex(idDigits + 2 + 2 * static_cast<std::size_t>(i), 2));
    }
    return true;
}

void BM_StrtoulDecode(benchmark::State &state, std::string_view text) {
    TCANMessage msg;
    for (auto _ : state) {
        std::string_view input = text;
        benchmark::DoNotOptimize(input);
        bool decoded = strtoulDecode(input, msg);
        benchmark::DoNotOptimize(decoded);
        benchmark::DoNotOptimize(msg);
    }
}

#define CANTESTER_TEXTS(bench)                                                        \
    BENCHMARK_CAPTURE(bench, t7FF0, "t7FF0"sv);                                       \
    BENCHMARK_CAPTURE(bench, t1238_8bytes, "t12381122334455667788"sv);                \
    BENCHMARK_CAPTURE(bench, e1FFFFFFF8_8bytes, "e1FFFFFFF81122334455667788"sv);      \
    BENCHMARK_CAPTURE(bench, T1238, "T1238"sv)

CANTESTER_TEXTS(BM_ReadCANText);
CANTESTER_TEXTS(BM_WriteCANText);
CANTESTER_TEXTS(BM_CopyText);
CANTESTER_TEXTS(BM_StrtoulDecode);

}  // namespace
