/*
 * Turns the command line into an AppOptions and decides whether the program goes on.
 * ParseCommandLine binds each option to a field or a local variable, and CLI11 writes the
 * converted values there while it parses. The small check functions see an option's raw text first
 * and follow CLI11's convention: an empty string accepts it, any other string is the error shown.
 * Rules that span several options, and the flags that record what was really given, can only be
 * worked out once parsing has succeeded.
 */
#include "engine/app/AppOptions.h"
#include "engine/base/FromChars.h"
#include "engine/video/Window.h"
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>

namespace Engine {

namespace {

// What --help says besides the options: how to play, and what the environment can set.
constexpr const char* HELP_FOOTER =
    R"(How to play: hold the left half of the screen (a finger, or the left mouse button) to move the left
paddle and the right half for the right one; play starts when both are held. Escape goes back.

Input scripts (--input-script FILE), one command a line, '#' starts a comment:
  <seconds> down|move|up <finger> <x> <y>
  <seconds> tap <x> <y>
  <seconds> key|keydown|keyup <SDL key name>           (Escape, Return, Space, A, Left Shift, ...)
  <seconds> mousedown|mouseup left|right <x> <y>
  <seconds> mousemove <x> <y>
  <seconds> pad <button>                               (a, b, x, y, back, start, dpup, ...)
  <seconds> shot <file.png>
  <seconds> quit
  Seconds are game time since the start; x and y are fractions of the screen from the top-left.

Environment:
  PLONKETT_DATA_DIR           folder for stored settings and progress (--data-dir wins)
  PLONKETT_ASSETS             folder of the game's assets (--assets wins)
  PLONKETT_REMOTE_CONFIG_URL  address of the remote configuration
  PLONKETT_PRIVACY_URL        address of the privacy policy
  PLONKETT_HEADLESS=1         no audio device: sound is mixed offline and not played
  PLONKETT_REDUCED_MOTION=1   the first start turns on reduced flashing and motion
  SDL_VIDEODRIVER             SDL's video driver (x11, wayland, offscreen, ...)
  SDL_AUDIODRIVER             SDL's audio driver (pulseaudio, alsa, dummy, ...))";

// Seconds must be a finite number of at least 0; CLI11's own check lets "nan" and "inf" through.
std::string FiniteNonNegative(std::string& text) {
    double value = 0.0;
    const auto [end, ec] = Engine::FromChars(text.data(), text.data() + text.size(), value);
    // The end test rejects trailing text: "10s" yields 10 but stops at the s. NaN compares false
    // with everything, so value < 0.0 alone would let it through; isfinite catches it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0)
        return "must be a finite number of seconds, 0 or more, not " + text;
    return {};
}

// An empty folder name would otherwise mean "not given" and quietly use the player's own folder.
std::string NamesAFolder(std::string& text) {
    return text.empty() ? "must name a folder, not an empty text" : std::string();
}

// Only tests whether the name parses; the level found here is dropped, and ParseCommandLine parses
// the accepted text again.
std::string LogLevelName(std::string& text) {
    LogLevel level{};
    return Log::ParseLevel(text, level) ? std::string()
                                        : "must be error, warning, info or debug, not " + text;
}

} // namespace

// Accepts text that is one whole finite number, with both bounds included: for 0 to 1, "1" passes
// and returns an empty string, while "1.01" and "1x" return the message.
std::string CheckFiniteNumber(const std::string& text, double min, double max) {
    double value = 0.0;
    const auto [end, ec] = Engine::FromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < min ||
        value > max)
        return fmt::format("must be a finite number from {} to {}, not {}", min, max, text);
    return {};
}

// Returns nothing when the run should go on, otherwise the exit code to end with. After an exit
// code, `o` may already hold some parsed values, but seedGiven, windowGiven and the log level have
// not been set.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o,
                                    const std::function<void(CLI::App&)>& extend) {
    CLI::App cli{"Plonkett: two paddles, a puck, and obstacles that keep coming.", "plonkett"};
    cli.set_version_flag("--version", std::string("plonkett ") + PLONKETT_VERSION);
    cli.footer(HELP_FOOTER);
    cli.add_flag("--headless", o.headless, "Run without a window or audio device, with a fixed frame time");
    cli.add_option("--frames", o.frames, "Number of frames to run (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    // The pointer is kept because its count, read after parsing, is what tells an explicit --seed
    // 0 from no seed at all.
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--seconds", o.seconds, "Seconds of game time to run (0: until the game quits)")
        ->check(CLI::Validator(FiniteNonNegative, "SECONDS"));
    cli.add_option("--scene", o.scene, "Scene to start in (default: the boot scene)")->type_name("NAME");
    cli.add_option("--data-dir", o.dataDir, "Folder for stored settings and progress")
        ->type_name("DIR")
        ->check(CLI::Validator(NamesAFolder, "DIR"));
    cli.add_option("--assets", o.assetsDir, "Folder that holds the game's assets")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file")
        ->type_name("FILE.png");
    cli.add_option("--input-script", o.inputScript,
                   "Play timed touches, mouse, keys, pad buttons and shots from FILE (see below)")
        ->type_name("FILE");
    cli.add_flag("--summary", o.summary, "Print a JSON summary of the run when it ends");
    cli.add_flag("--print-profile", o.printProfile,
                 "Print the stored progress (stats and high scores) as JSON and exit; changes nothing");
    // This range is wider than a visible window allows, since headless runs and screenshots may be
    // tiny; the stricter minimum is tested after parsing, when those options are known.
    auto* width = cli.add_option("--width", o.windowWidth,
                                 "Window width in pixels, 640 or more for a window one can see")
                      ->check(CLI::Range(16, 16384));
    auto* height = cli.add_option("--height", o.windowHeight,
                                  "Window height in pixels, 360 or more for a window one can see")
                       ->check(CLI::Range(16, 16384));
    auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    cli.add_option("--play-sound", o.playSound,
                   "Play one audio event (\"Bank/Event\") through the audio device");
    cli.add_option("--render-sound", o.renderSound, "Render one audio event offline to a WAV file")
        ->expected(2)
        ->type_name("PATH FILE.wav");
    std::string logLevel = "info";
    cli.add_option("--log-level", logLevel,
                   "Lowest level of log line shown: error, warning, info (default), debug")
        ->check(CLI::Validator(LogLevelName, "LEVEL"));
    // Must run before parse, or the caller's own options would be rejected as unknown and be
    // absent from --help.
    if (extend) extend(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here with 0; every mistake exits 2, whatever CLI11's own code.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // A window smaller than its minimum would open larger without a word; only offscreen shots and
    // headless runs may be smaller.
    const WindowSettings window;
    // Giving either size tests both, the other with its default; when neither is given, the
    // defaults are not tested. With a minimum width of 640, --width 320 stops here, but passes
    // together with --headless.
    if (!o.headless && o.screenshot.empty() && (width->count() > 0 || height->count() > 0) &&
        (o.windowWidth < window.minWidth || o.windowHeight < window.minHeight)) {
        std::fprintf(stderr, "--width/--height: %dx%d is below the window's minimum of %dx%d\n",
                     o.windowWidth, o.windowHeight, window.minWidth, window.minHeight);
        return 2;
    }
    // RunApp seeds from the clock when this is false.
    o.seedGiven = seed->count() > 0;
    // Any one of the three options keeps RunApp from restoring the remembered window over what was
    // asked for.
    o.windowGiven = width->count() > 0 || height->count() > 0 || fullscreen->count() > 0;
    // The result can be ignored: the text is either the default "info" or has passed LogLevelName.
    Log::ParseLevel(logLevel, o.logLevel);
    Log::SetEchoLevel(o.logLevel);
    return std::nullopt;
}

} // namespace Engine
