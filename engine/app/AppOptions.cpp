#include "engine/app/AppOptions.h"
#include <CLI/CLI.hpp>
#include <cstdio>

namespace Engine {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o,
                                    const std::function<void(CLI::App&)>& extend) {
    CLI::App cli{"Plonkett: two paddles, a puck, and obstacles that keep coming.", "plonkett"};
    cli.set_version_flag("--version", std::string("plonkett ") + PLONKETT_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window or audio device, with a fixed frame time");
    cli.add_option("--frames", o.frames, "Number of frames to run (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--seconds", o.seconds, "Seconds of game time to run (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Scene to start in (default: the boot scene)");
    cli.add_option("--data-dir", o.dataDir, "Folder for stored settings and progress");
    cli.add_option("--assets", o.assetsDir, "Folder that holds the game's assets");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file");
    cli.add_flag("--summary", o.summary, "Print a JSON summary of the run when it ends");
    cli.add_flag("--print-profile", o.printProfile,
                 "Print the stored progress (stats and high scores) as JSON and exit; changes nothing");
    auto* width =
        cli.add_option("--width", o.windowWidth, "Window width in pixels")->check(CLI::Range(320, 16384));
    auto* height =
        cli.add_option("--height", o.windowHeight, "Window height in pixels")->check(CLI::Range(240, 16384));
    auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    cli.add_option("--play-sound", o.playSound,
                   "Play one audio event (\"Bank/Event\") through the audio device");
    cli.add_option("--render-sound", o.renderSound, "Render one audio event offline to a WAV file")
        ->expected(2)
        ->type_name("PATH FILE.wav");
    if (extend) extend(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.seedGiven = seed->count() > 0;
    o.windowGiven = width->count() > 0 || height->count() > 0 || fullscreen->count() > 0;
    return std::nullopt;
}

} // namespace Engine
