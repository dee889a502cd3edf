// The menus played as a player would, through the real executable and an input script: the mode toggle
// then play starts a versus round, and the volume slider and the language choice reach the store at the
// loss of focus that quitting delivers. Positions are fractions of a 1280 x 720 screen.
#include "CommandRun.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/CommittedPrefs.h"
#include "support/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

class MenuScript : public ::testing::Test {
protected:
    Testing::TempDir dir;

    /// Runs the game headless on a fresh profile in `dir` with the script; returns the summary.
    nlohmann::json Run(const std::string& script) {
        const std::string path = dir.file("script.txt");
        std::ofstream(path) << script;
        const std::string command =
            std::string(PLONKETT_EXE) + " --headless --width 1280 --height 720 --data-dir " +
            dir.path().string() + " --input-script " + path + " --summary-json - 2>/dev/null";
        const auto [out, status] = Testing::RunCommand(command);
        EXPECT_EQ(status, 0) << out;
        const size_t start = out.rfind("{\"level\"");
        return start == std::string::npos ? nlohmann::json{}
                                          : nlohmann::json::parse(out.substr(start), nullptr, false);
    }
    std::optional<std::string> Stored(const std::string& key) const {
        return Testing::CommittedPrefs(dir.file(Engine::PlayerPrefs::FILE_NAME)).Get(key);
    }
};

TEST_F(MenuScript, TheModeToggleThenPlayStartsAVersusRoundOnOriginal) {
    const nlohmann::json summary = Run("5 tap 0.2552 0.8796\n" // 1 Player -> 2 Players
                                       "5.5 tap 0.5 0.8796\n"  // Play
                                       "9 quit\n");
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["mode"], "versus");
    EXPECT_EQ(summary["level"], "Original");
    const auto& scenes = summary["scenes"];
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "GameController"), scenes.end()) << scenes.dump();
    EXPECT_EQ(Stored("currentlevelid"), std::optional<std::string>("Original"));
}

TEST_F(MenuScript, VolumeAndLanguageReachTheStoreAtTheLossOfFocus) {
    Run("5 tap 0.948 0.0926\n"      // the gear: settings
        "6.5 down 0 0.445 0.2685\n" // the music slider's start, then on past it
        "6.6 move 0 0.40 0.2685\n"
        "6.7 move 0 0.35 0.2685\n"
        "6.8 up 0 0.35 0.2685\n"
        "7 tap 0.5573 0.5093\n" // the language button
        "7.4 tap 0.5 0.3426\n"  // Deutsch in the list
        "7.8 quit\n");
    ASSERT_TRUE(Stored("volume_music").has_value());
    EXPECT_NEAR(std::stod(*Stored("volume_music")), 0.000001, 1e-9);
    ASSERT_TRUE(Stored("volume_sfx").has_value());
    EXPECT_NEAR(std::stod(*Stored("volume_sfx")), 0.5, 1e-6);
    EXPECT_EQ(Stored("lang:culture"), std::optional<std::string>("de"));
}

} // namespace
