/*
 * Runs many seeded rounds in separate worker processes and merges their JSON results into one
 * report. Main serves both sides: a process given a round output file plays that round and exits,
 * while any other one builds a job per level and seed, spawns copies of itself, reaps them and
 * summarises. Parent and worker share only the command line, the result file and the exit code, so
 * a change to the arguments in Spawn has to match what AddOptions declares.
 */
#include "core/BalanceReport.h"
#include "core/BalanceRound.h"
#include "core/BalanceSummary.h"
#include "engine/app/AppOptions.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLevelDefinition.h"
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Plonkett::Core {

namespace {

// The worker's environment: no remote configuration, so that every round sees the same values.
std::vector<char*> WorkerEnvironment() {
    std::vector<char*> env;
    // The compared 27 characters include the '=', so a variable whose name merely starts the same
    // way is kept. The entries point into environ itself and are not copied, so the environment
    // must not change before the spawn.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "PLONKETT_REMOTE_CONFIG_URL=", 27) != 0) env.push_back(*e);
    env.push_back(nullptr);
    return env;
}

// Starts one worker for the job and returns its process id, or -1 when it could not be started.
// The level, seed, skill and minutes are all passed explicitly, so the round does not depend on
// the worker's defaults.
pid_t Spawn(const BalanceJob& job, const GameRunOptions& game, const BalanceOptions& b,
            const Engine::AppOptions& app) {
    std::vector<std::string> args{"plonkett",
                                  "--balance-round",
                                  job.out,
                                  "--level",
                                  job.level,
                                  "--seed",
                                  std::to_string(job.seed),
                                  "--bot-skill",
                                  game.botSkill,
                                  "--minutes",
                                  fmt::format("{}", b.minutes),
                                  "--balance-parent",
                                  std::to_string(getpid())};
    if (!app.assetsDir.empty()) args.insert(args.end(), {"--assets", app.assetsDir});
    // A game run under an emulator (a cross build's tests) cannot start its own binary directly: the
    // workers go through the same emulator, named by PLONKETT_EMULATOR, with the binary's real path.
    std::string exe = "/proc/self/exe";
    std::vector<std::string> emulator;
    std::istringstream words(std::getenv("PLONKETT_EMULATOR") ? std::getenv("PLONKETT_EMULATOR") : "");
    for (std::string word; words >> word;)
        emulator.push_back(word);
    if (!emulator.empty()) {
        std::error_code ec;
        // Resolved here, because inside the emulator's process /proc/self/exe would name the
        // emulator. With PLONKETT_EMULATOR set to "/opt/emu -L /root" the worker's arguments
        // become "/opt/emu -L /root <real path> --balance-round ...". The first word must be a
        // usable path, since posix_spawn does not search PATH.
        args[0] = std::filesystem::read_symlink(exe, ec).string();
        exe = emulator.front();
        args.insert(args.begin(), emulator.begin(), emulator.end());
    }
    // These pointers refer to the strings' own buffers, so args must not be changed or destroyed
    // until the spawn has returned.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Workers are silenced so that their output cannot mix with the parent's progress line and
    // result table.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> env = WorkerEnvironment();
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and leaves pid unspecified on
    // failure; the reset to -1 is what Main tests for.
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int PlayOneRound(const BalanceOptions& b, const GameRunOptions& game, const Engine::AppOptions& app) {
    // A worker is of no use once the run it reports to is gone: it ends with its parent, also when the
    // parent died before this line.
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // Checked after the death signal is requested: in the reverse order, a parent dying between
    // the two steps would go unnoticed. Without a parent id, as in a round started by hand, the
    // check is skipped.
    if (b.parentPid > 0 && getppid() != b.parentPid) return 1;
    BalanceRoundSpec spec;
    spec.level = game.level.empty() ? "Original" : game.level;
    spec.seed = app.seed;
    spec.skill = Game::ParseBotSkill(game.botSkill).value_or(Game::BotSkill::Medium);
    spec.minutes = b.minutes;
    spec.assetsDir = app.assetsDir;
    const std::string text = BalanceRound::ToJson(BalanceRound::Play(spec)).dump();
    // The text goes to a neighbouring ".part" file that is renamed once written, so a worker
    // killed halfway leaves nothing under the final name. The inner block closes the stream first,
    // which flushes it before the rename.
    const std::string partial = b.roundOut + ".part";
    {
        std::ofstream out(partial);
        out << text << '\n';
        if (!out) return 1;
    }
    return std::rename(partial.c_str(), b.roundOut.c_str()) == 0 ? 0 : 1;
}

} // namespace

// Turns the --levels text into level names in LevelOrder, whatever order they were asked in. On a
// fault it sets error and returns an empty list; the first bad name decides the message.
std::vector<std::string> BalanceReport::ParseLevels(const std::string& asked, std::string& error) {
    std::vector<std::string> names;
    const auto& order = Game::GameLevelDefinition::LevelOrder();
    if (asked == "all") {
        for (const Game::GameLevelDefinition& def : order)
            if (Engine::SceneManager::HasScene(def.LevelPath)) names.push_back(Game::ToString(def.Id));
        if (names.empty()) error = "no level has a scene to play";
        return names;
    }
    std::vector<std::string> given;
    // For "A,B" the first pass ends at 1 and takes "A", the second starts at 2 and, with no comma
    // left, ends at 3 with "B"; start is then 4 and the loop stops. The <= keeps an empty entry
    // after a trailing comma, which then goes through the name look-up like the rest.
    for (size_t start = 0; start <= asked.size();) {
        const size_t end = std::min(asked.find(',', start), asked.size());
        given.push_back(asked.substr(start, end - start));
        start = end + 1;
    }
    std::string known;
    for (const Game::GameLevelDefinition& def : order)
        known += (known.empty() ? "" : ", ") + std::string(Game::ToString(def.Id));
    for (const std::string& name : given) {
        const Game::GameLevelDefinition* def = Game::GameLevelDefinition::FindByName(name);
        if (!def) {
            error = fmt::format("--levels: unknown level '{}' (levels: {}, or all)", name, known);
            return {};
        }
        if (std::count(given.begin(), given.end(), name) > 1) {
            error = fmt::format("--levels: level '{}' is named more than once", name);
            return {};
        }
        if (!Engine::SceneManager::HasScene(def->LevelPath)) {
            error = fmt::format("level '{}' is not playable yet", name);
            return {};
        }
    }
    for (const Game::GameLevelDefinition& def : order)
        if (std::find(given.begin(), given.end(), Game::ToString(def.Id)) != given.end())
            names.push_back(Game::ToString(def.Id));
    return names;
}

// Groups the records by level in job order, so the result does not depend on which worker finished
// first. Failures are added to failed, which the caller must have set to 0.
std::map<std::string, std::vector<BalanceSummary::Record>>
BalanceReport::CollectRounds(const std::vector<BalanceJob>& jobs, size_t& failed) {
    std::map<std::string, std::vector<BalanceSummary::Record>> rounds;
    for (const BalanceJob& job : jobs) {
        // A worker that failed may have left a whole file behind, or none: it counts once either way.
        if (!job.exitedWell) {
            ++failed;
            continue;
        }
        std::ifstream in(job.out);
        // With exceptions turned off, a missing or malformed file yields a discarded value, which
        // is counted as a failed round.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            ++failed;
            continue;
        }
        rounds[job.level].push_back(BalanceRound::FromJson(j));
    }
    return rounds;
}

void BalanceReport::AddOptions(CLI::App& cli, BalanceOptions& o) {
    auto* balance =
        cli.add_flag("--balance", o.run,
                     "Play seeded single-player rounds per level with the bot and report how fair "
                     "and how hard each level and obstacle is");
    cli.add_option("--levels", o.levels, "Levels for --balance: comma-separated names or all")
        ->needs(balance);
    cli.add_option("--seeds", o.seeds, "Rounds per level for --balance")
        ->check(CLI::Range(1, 100000))
        ->needs(balance);
    // Unlike its neighbours this option does not need --balance, because workers are given
    // --minutes without that flag.
    cli.add_option("--minutes", o.minutes, "Game minutes a --balance round may last at most")
        ->check(CLI::Validator([](std::string& text) { return Engine::CheckFiniteNumber(text, 0.1, 1000.0); },
                               "MINUTES"));
    cli.add_option("--report", o.report, "JSON file the --balance report is written to")->needs(balance);
    cli.add_option("--workers", o.workers, "Worker processes for --balance (0: one per core)")
        ->check(CLI::Range(0, 1024))
        ->needs(balance);
    // An empty group name hides an option from the help text.
    cli.add_option("--balance-round", o.roundOut)->group(""); // the workers' own options
    cli.add_option("--balance-parent", o.parentPid)->group("");
}

// Returns 2 for bad arguments, 1 when a round failed, a fairness rule was violated or the report
// could not be written, and otherwise 0.
int BalanceReport::Main(const BalanceOptions& b, const GameRunOptions& game, const Engine::AppOptions& app) {
    if (!b.roundOut.empty()) return PlayOneRound(b, game, app);
    if (b.report.empty()) {
        std::fprintf(stderr, "plonkett: --balance needs --report FILE.json\n");
        return 2;
    }
    std::string error;
    const std::vector<std::string> levels = ParseLevels(b.levels, error);
    if (!error.empty()) {
        std::fprintf(stderr, "plonkett: %s\n", error.c_str());
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    // The process id in the name keeps runs going on at the same time out of each other's files.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / fmt::format("plonkett-balance-{}", getpid());
    std::filesystem::create_directories(scratch, ec);
    std::vector<BalanceJob> jobs;
    for (const std::string& level : levels)
        for (int seed = 1; seed <= b.seeds; ++seed)
            jobs.push_back({level, static_cast<uint32_t>(seed),
                            (scratch / fmt::format("{}-{}.json", level, seed)).string(), -1, false});

    const size_t workers = static_cast<size_t>(b.workers > 0 ? b.workers : UsableCpus());
    // Jobs before next have been handed out, and next equals done + running after each pass. With
    // 5 jobs and 2 workers, the first fill gives next 2 and running 2; one exit makes done 1 and
    // running 1, and the refill moves next to 3.
    size_t next = 0, running = 0, done = 0;
    std::map<pid_t, size_t> live;
    while (done < jobs.size()) {
        while (running < workers && next < jobs.size()) {
            jobs[next].pid = Spawn(jobs[next], game, b, app);
            if (jobs[next].pid > 0) {
                live[jobs[next].pid] = next;
                ++running;
            } else {
                // A job that never started is settled at once, or the loop would wait for it
                // forever; its exitedWell stays false, so CollectRounds counts it as failed.
                ++done;
            }
            ++next;
        }
        // Nothing is left to wait for when every spawn of this pass failed; the loop condition
        // then decides whether jobs remain.
        if (running == 0) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid <= 0) break;
        const auto it = live.find(pid);
        // waitpid(-1) reaps any child, so one that is not a job is passed over without touching
        // the counts.
        if (it == live.end()) continue;
        jobs[it->second].exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        live.erase(it);
        --running, ++done;
        std::fprintf(stderr, "\rbalance: %zu/%zu rounds", done, jobs.size());
        std::fflush(stderr);
    }
    std::fprintf(stderr, "\n");

    size_t failed = 0;
    std::map<std::string, std::vector<BalanceSummary::Record>> rounds = CollectRounds(jobs, failed);
    std::filesystem::remove_all(scratch, ec);

    // Uses the same fallback to Medium as the worker, so the report names the skill that was
    // actually played.
    const Game::BotSkill skill = Game::ParseBotSkill(game.botSkill).value_or(Game::BotSkill::Medium);
    nlohmann::ordered_json report;
    report["bot_skill"] = Game::ToString(skill);
    report["bot_note"] = BalanceSummary::SkillNote(skill);
    report["seeds"] = b.seeds;
    report["minutes"] = b.minutes;
    report["failed_rounds"] = failed;
    report["levels"] = nlohmann::ordered_json::object();
    bool fair = true;
    for (const std::string& level : levels) {
        // A level whose rounds all failed has no entry yet; the look-up creates an empty one, so
        // the level still appears in the report.
        nlohmann::ordered_json l = BalanceSummary::Level(rounds[level]);
        const std::vector<std::string> violations = BalanceSummary::Violations(l, skill);
        l["fairness_violations"] = violations;
        fair = fair && violations.empty();
        report["levels"][level] = l;
    }
    report["wall_seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ofstream out(b.report);
    out << report.dump(2) << '\n';
    if (!out) {
        std::fprintf(stderr, "plonkett: could not write the report to %s\n", b.report.c_str());
        return 1;
    }
    std::printf("%s", BalanceSummary::Table(report).c_str());
    if (failed) std::fprintf(stderr, "plonkett: %zu rounds failed\n", failed);
    return failed ? 1 : (fair ? 0 : 1);
}

int BalanceReport::UsableCpus() {
    // A machine's core count overstates a run pinned to a few of them (taskset, containers).
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    // A process pinned to 2 of 16 cores gets 2 here. If the call fails, the hardware count below
    // is used, and as that may be 0 when unknown, it is raised to 1 so that Main can always start
    // a worker.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace Plonkett::Core
