// The balance report (--balance): seeded single-player rounds on each level, played headless by the bot
// in worker processes on all cores, summed up per level and per obstacle, with the fairness rules checked.
// Each round runs in a process of its own, so the figures never depend on the number of workers.
#pragma once
#include "core/BalanceSummary.h"
#include "core/GameRun.h"
#include <map>
#include <string>
#include <vector>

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

/// One round a worker process plays.
struct BalanceJob {
    std::string level;
    uint32_t seed = 0;
    /// The file the worker writes its round to.
    std::string out;
    int pid = -1;
    /// The worker started, and exited with status 0.
    bool exitedWell = false;
};

class BalanceReport {
public:
    static void AddOptions(CLI::App& cli, BalanceOptions& options);
    /// A balance run, or one of its rounds, was asked for.
    static bool Wanted(const BalanceOptions& options) { return options.run || !options.roundOut.empty(); }
    /// Runs what the options ask for; returns the exit code (1 when a fairness rule is broken).
    static int Main(const BalanceOptions& balance, const GameRunOptions& game, const Engine::AppOptions& app);
    /// The levels a --levels text names ("all": every level that has a scene), in the catalogue's order;
    /// an error for an unknown name, a name given twice, or a level with no scene yet.
    static std::vector<std::string> ParseLevels(const std::string& asked, std::string& error);
    /// The rounds the workers wrote, per level in job order. A job whose worker failed, or whose file is
    /// missing or unreadable, adds one to `failed` and no round.
    static std::map<std::string, std::vector<BalanceSummary::Record>>
    CollectRounds(const std::vector<BalanceJob>& jobs, size_t& failed);
    /// The CPUs this process may run on (its affinity mask), at least 1: the default worker count.
    static int UsableCpus();
};

} // namespace Plonkett::Core
