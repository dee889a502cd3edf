// The command line: any arguments (one per line of the input) parse, or end with an exit code, without
// fault; options that parse hold finite, non-negative numbers.
#include "core/BalanceReport.h"
#include "core/GameRun.h"
#include "engine/app/AppOptions.h"
#include "engine/base/Log.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

// Splits the input at newlines into arguments, parses them with the game and balance options
// added, and traps when the outcome breaks a rule. An exit code ends the run early and must be 0
// or 2. Otherwise the parsed numbers are checked before the game options go through Validate.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The parser's help and error texts would flood the fuzzer's output.
    static const bool quiet =
        (std::cout.rdbuf(nullptr), std::cerr.rdbuf(nullptr), Engine::Log::SetEcho(false), true);
    (void)quiet;
    constexpr size_t MAX_ARGUMENTS = 64;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"plonkett"};
    // The <= keeps empty arguments: "a\n" gives "a" and "", and empty input gives one "". The cap
    // counts the program name, so at most 63 come from the input.
    for (size_t start = 0; start <= text.size() && args.size() < MAX_ARGUMENTS;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change until parsing is
    // done.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Engine::AppOptions options;
    Plonkett::Core::GameRunOptions game;
    Plonkett::Core::BalanceOptions balance;
    const auto exitCode = Engine::ParseCommandLine(
        static_cast<int>(args.size()), argv.data(), options, [&game, &balance](CLI::App& cli) {
            Plonkett::Core::GameRun::AddOptions(cli, game);
            Plonkett::Core::BalanceReport::AddOptions(cli, balance);
        });
    if (exitCode) {
        if (*exitCode != 0 && *exitCode != 2) __builtin_trap();
        return 0;
    }
    // NaN compares false with everything, so the range tests alone would let it through.
    if (!std::isfinite(options.seconds) || options.seconds < 0.0 || options.frames < 0) __builtin_trap();
    if (!std::isfinite(balance.minutes) || balance.minutes < 0.1 || balance.minutes > 1000.0)
        __builtin_trap();
    if (std::find(args.begin(), args.end(), "--data-dir") != args.end() && options.dataDir.empty())
        __builtin_trap();
    Plonkett::Core::GameRun::Validate(game);
    return 0;
}
