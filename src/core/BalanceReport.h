// The balance report (--balance): seeded single-player rounds on each level, played headless by the bot
// in worker processes on all cores, summed up per level and per obstacle, with the fairness rules checked.
// Each round runs in a process of its own, so the figures never depend on the number of workers.
#pragma once
#include "core/GameRun.h"
#include <string>

namespace CLI {
class App;
}

namespace Engine {
struct AppOptions;
}

namespace Plonkett::Core {

struct BalanceOptions {
    bool run = false;
    /// Comma-separated level names, or "all" (every level that has a scene).
    std::string levels = "all";
    int seeds = 20;
    double minutes = 10.0;
    /// JSON report file.
    std::string report;
    /// Worker processes; 0 is one per CPU the process may run on.
    int workers = 0;
    /// Set in a worker: play one round and write its record to this file.
    std::string roundOut;
    /// Set in a worker: the process of the balance run it works for.
    int parentPid = 0;
};

class BalanceReport {
public:
    static void AddOptions(CLI::App& cli, BalanceOptions& options);
    /// A balance run, or one of its rounds, was asked for.
    static bool Wanted(const BalanceOptions& options) { return options.run || !options.roundOut.empty(); }
    /// Runs what the options ask for; returns the exit code (1 when a fairness rule is broken).
    static int Main(const BalanceOptions& balance, const GameRunOptions& game, const Engine::AppOptions& app);
    /// The CPUs this process may run on (its affinity mask), at least 1: the default worker count.
    static int UsableCpus();
};

} // namespace Plonkett::Core
