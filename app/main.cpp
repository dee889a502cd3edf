// The plonkett executable: parse the command line, register the scenes, run (or print the profile).
#include "ObstacleGalleryScene.h"
#include "SceneRegistry.h"
#include "audio/SoundCheck.h"
#include "core/BalanceReport.h"
#include "core/FlashCheckRun.h"
#include "core/GameRun.h"
#include "engine/app/App.h"
#include "engine/app/QuitSignals.h"
#include "engine/platform/DataDirectory.h"
#include "persistence/ProfilePrinter.h"
#include "replay/ReplayRun.h"
#include <cstdio>

// Works as a chain of early exits: each mode that applies returns its own exit code, and what is
// left falls through to the windowed or headless game run. One parse fills the engine options and
// the game, balance, flash and replay settings, which the later steps share. The order sets the
// precedence: playing a sound beats rendering one, then come the profile, a replay, the balance
// report and last the normal run. Scenes are registered only after the modes that need none have
// returned.
int main(int argc, char** argv) {
    Engine::QuitSignals::Catch();
    Engine::AppOptions options;
    Plonkett::Core::GameRunOptions game;
    Plonkett::Core::BalanceOptions balance;
    Plonkett::Core::FlashCheckOptions flash;
    std::string replay;
    auto extend = [&game, &balance, &flash, &replay](CLI::App& cli) {
        Plonkett::Core::GameRun::AddOptions(cli, game);
        Plonkett::Core::BalanceReport::AddOptions(cli, balance);
        Plonkett::Core::FlashCheckRun::AddOptions(cli, flash);
        Plonkett::Replay::ReplayRun::AddOptions(cli, replay);
    };
    // A set value means stop now with that code, even if it is 0, so the test is on the optional
    // and not on the number.
    if (auto exitCode = Engine::ParseCommandLine(argc, argv, options, extend)) return *exitCode;
    // Every assets folder of the game holds the English language table, the fallback of every culture.
    if (!options.printProfile)
        if (auto exitCode = Engine::CheckAssetsFound(options, "LanguageLibs/en.json")) return *exitCode;
    if (!options.playSound.empty())
        return Plonkett::SoundCheck::RunPlay(options.playSound, options.assetsDir);
    // Needs exactly two values, passed on in the order given; with none, control falls through to
    // the next mode.
    if (options.renderSound.size() == 2)
        return Plonkett::SoundCheck::RunRender(options.renderSound[0], options.renderSound[1],
                                               options.assetsDir);
    if (options.printProfile) {
        const std::string dir = options.dataDir.empty() ? Engine::Platform::DataDirectory() : options.dataDir;
        return Corvane::Persistence::ProfilePrinter::Print(dir, stdout, stderr);
    }
    Plonkett::Scenes::RegisterAll();
    // Checked ahead of the replay and balance branches, since both receive these game options too.
    if (std::string error = Plonkett::Core::GameRun::Validate(game); !error.empty()) {
        std::fprintf(stderr, "plonkett: %s\n", error.c_str());
        return 2;
    }
    if (auto exitCode = Plonkett::Scenes::ChooseGalleryObstacle(game.obstacle)) return *exitCode;
    if (!replay.empty()) return Plonkett::Replay::ReplayRun::Main(replay, game, options);
    if (Plonkett::Core::BalanceReport::Wanted(balance))
        return Plonkett::Core::BalanceReport::Main(balance, game, options);
    // Reached only by a normal run. A failure here exits with 1, while rejected game options exit
    // with 2.
    if (std::string error = Plonkett::Core::GameRun::CheckSummaryPath(game); !error.empty()) {
        std::fprintf(stderr, "plonkett: %s\n", error.c_str());
        return 1;
    }
    Plonkett::Core::FlashCheckRun::Apply(flash, options);
    return Engine::RunApp(options,
                          Plonkett::Core::FlashCheckRun::Wrap(flash, Plonkett::Core::GameRun::Hooks(game)));
}
