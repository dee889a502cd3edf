// The plonkett executable: parse the command line, register the scenes, run (or print the profile).
#include "SceneRegistry.h"
#include "audio/SoundCheck.h"
#include "core/GameRun.h"
#include "engine/app/App.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/SceneManager.h"
#include "persistence/ProfilePrinter.h"
#include <cstdio>

// Each early return settles one kind of request, so the order of the tests is also their priority.
// Playing a sound comes before rendering one, then printing the profile, and these return before
// scenes are registered. A normal run passes both game option checks before the engine starts.
int main(int argc, char** argv) {
    Engine::AppOptions options;
    Plonkett::Core::GameRunOptions game;
    // Captures game by reference, so parsing fills the same object that the later checks and hooks
    // read.
    auto extend = [&game](CLI::App& cli) { Plonkett::Core::GameRun::AddOptions(cli, game); };
    if (auto exitCode = Engine::ParseCommandLine(argc, argv, options, extend)) return *exitCode;
    // Printing the profile is exempt because it is handed just a data directory, not the assets.
    if (!options.printProfile && !Engine::CheckAssetsFound(options)) return 1;
    if (!options.playSound.empty())
        return Plonkett::SoundCheck::RunPlay(options.playSound, options.assetsDir);
    // With any count other than two, control falls through to the cases below.
    if (options.renderSound.size() == 2)
        return Plonkett::SoundCheck::RunRender(options.renderSound[0], options.renderSound[1],
                                               options.assetsDir);
    if (options.printProfile) {
        const std::string dir = options.dataDir.empty() ? Engine::Platform::DataDirectory() : options.dataDir;
        return Corvane::Persistence::ProfilePrinter::Print(dir, stdout, stderr);
    }
    Plonkett::Scenes::RegisterAll();
    // Rejected game options exit with 2, while a bad summary path exits with 1, so a calling
    // script can tell them apart.
    if (std::string error = Plonkett::Core::GameRun::Validate(game); !error.empty()) {
        std::fprintf(stderr, "plonkett: %s\n", error.c_str());
        return 2;
    }
    if (std::string error = Plonkett::Core::GameRun::CheckSummaryPath(game); !error.empty()) {
        std::fprintf(stderr, "plonkett: %s\n", error.c_str());
        return 1;
    }
    // Until a boot scene with the menus exists, the game starts straight into a round.
    if (options.scene.empty() && !Engine::SceneManager::HasScene(Engine::BOOT_SCENE))
        options.scene = "GameController";
    return Engine::RunApp(options, Plonkett::Core::GameRun::Hooks(game));
}
