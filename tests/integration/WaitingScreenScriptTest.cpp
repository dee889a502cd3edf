// The waiting screens that reset the round, played through the real executable and an input script:
// reached after a continue, after the score panel's play again and after a versus rematch, each one's
// own play again starts a fresh round and the menu button or the back key still leaves for the menu.
// Fingers held low let the puck past the paddles; positions are fractions of a 1280 x 720 screen and
// the seed fixes the rounds. At the default log level nothing below a warning reaches the console.
#include "CommandRun.h"
#include "support/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

/// Both halves held, then dragged low so that the puck gets by.
constexpr const char* HOLD_LOW = "5 down 0 0.25 0.5\n"
                                 "5 down 1 0.75 0.5\n"
                                 "5.5 move 0 0.25 0.95\n";
/// Lifted once the round is over (the summary shows by 12 s).
constexpr const char* LIFT = "13 up 0 0.25 0.95\n"
                             "13 up 1 0.75 0.5\n";
/// The waiting screen's own corner buttons.
constexpr const char* PLAY_AGAIN = "0.89 0.092";
constexpr const char* MENU = "0.11 0.092";

struct ScriptRun {
    nlohmann::json summary;
    std::string console;
};

class WaitingScreenScript : public ::testing::Test {
protected:
    Testing::TempDir dir;

    ScriptRun Play(const std::string& mode, const std::string& script) {
        const std::string path = dir.file("script.txt"), errors = dir.file("stderr.txt");
        std::ofstream(path) << script;
        const std::string command =
            std::string(PLONKETT_EXE) +
            " --headless --seed 5 --width 1280 --height 720 --level Original --mode " + mode +
            " --data-dir " + dir.file("data") + " --input-script " + path + " --summary-json - 2>" + errors;
        const auto [out, status] = Testing::RunCommand(command);
        EXPECT_EQ(status, 0) << out;
        ScriptRun run;
        std::stringstream console;
        console << std::ifstream(errors).rdbuf();
        run.console = console.str();
        const size_t start = out.rfind("{\"level\"");
        if (start != std::string::npos)
            run.summary = nlohmann::json::parse(out.substr(start), nullptr, false);
        return run;
    }
    /// The run ended on the menu, having left the round's scenes for it once.
    static void ExpectEndedOnTheMenu(const ScriptRun& run) {
        ASSERT_TRUE(run.summary.is_object()) << run.console;
        EXPECT_EQ(run.summary["scenes"],
                  (nlohmann::json{"Boot", "Initializer", "GameController", "LevelOriginal", "MainMenu"}));
        EXPECT_EQ(run.summary["screen"], "LevelSelect");
        EXPECT_EQ(run.summary["exit_reason"], "script");
    }
    static void ExpectAQuietConsole(const ScriptRun& run) {
        EXPECT_EQ(run.console.find("[info]"), std::string::npos) << run.console;
        EXPECT_EQ(run.console.find("[debug]"), std::string::npos) << run.console;
    }
};

TEST_F(WaitingScreenScript, ContinueThenPlayAgainThenMenu) {
    const ScriptRun run = Play("single", std::string(HOLD_LOW) + "5.5 move 1 0.75 0.95\n" + LIFT +
                                             "14 tap 0.5 0.573\n" // use a life
                                             "16 tap " +
                                             PLAY_AGAIN +
                                             "\n" //
                                             "18 tap " +
                                             MENU +
                                             "\n" //
                                             "22 quit\n");
    ExpectEndedOnTheMenu(run);
    ExpectAQuietConsole(run);
}

TEST_F(WaitingScreenScript, ScorePanelPlayAgainThenPlayAgainThenMenu) {
    const ScriptRun run = Play("single", std::string(HOLD_LOW) + "5.5 move 1 0.75 0.95\n" + LIFT +
                                             "14 tap 0.635 0.722\n" // no thanks: the score panel
                                             "17 tap 0.302 0.757\n" // its play again
                                             "19 tap " +
                                             PLAY_AGAIN +
                                             "\n" //
                                             "21 tap " +
                                             MENU +
                                             "\n" //
                                             "25 quit\n");
    ExpectEndedOnTheMenu(run);
}

// The right paddle held in the middle misses: the left side wins 3 to 2 by 32 s.
TEST_F(WaitingScreenScript, VersusRematchThenPlayAgainThenTheBackKey) {
    const ScriptRun run = Play("versus", std::string(HOLD_LOW) +
                                             "33 up 0 0.25 0.95\n"
                                             "33 up 1 0.75 0.5\n"
                                             "34 tap 0.38 0.628\n" // rematch
                                             "36 tap " +
                                             PLAY_AGAIN +
                                             "\n" //
                                             "38 key Escape\n"
                                             "42 quit\n");
    ExpectEndedOnTheMenu(run);
    ASSERT_TRUE(run.summary.is_object());
    EXPECT_EQ(run.summary["mode"], "versus");
}

} // namespace
