// The comfort choices through the real executable: switched on the Comfort page by taps, kept by the
// next start, and the system's wish for reduced motion taken at the first start only.
#include "CommandRun.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/ComfortSettings.h"
#include "support/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Plonkett::Core::ComfortSettings;

namespace {

/// Where the page's switches are at 1280 x 720, as fractions from the top-left corner.
constexpr const char* OPEN_COMFORT_PAGE = "5 tap 0.945 0.097\n7 tap 0.656 0.757\n";
constexpr const char* REDUCE_MOTION_Y = "0.32";
constexpr const char* LARGE_TEXT_Y = "0.5";
constexpr const char* HOLD_TOGGLE_Y = "0.685";

struct Stored {
    int reduceMotion, largeText, holdToggle;
};

class ComfortAcrossRuns : public ::testing::Test {
protected:
    /// Runs the game on the folder with a script of taps on the page's switches (none: start and quit).
    void Play(const std::vector<const char*>& switches, bool systemWantsLessMotion = false) {
        const std::string script = folder->file("taps.txt");
        std::ofstream out(script);
        out << OPEN_COMFORT_PAGE;
        double at = 9.0;
        for (const char* y : switches) {
            out << at << " tap 0.5 " << y << "\n";
            at += 0.5;
        }
        out << at + 0.5 << " quit\n";
        out.close();
        const std::string command = std::string(systemWantsLessMotion ? "PLONKETT_REDUCED_MOTION=1 "
                                                                      : "env -u PLONKETT_REDUCED_MOTION ") +
                                    PLONKETT_EXE + " --headless --width 1280 --height 720 --data-dir '" +
                                    folder->path().string() + "' --input-script '" + script + "' 2>&1";
        const auto [log, status] = Testing::RunCommand(command);
        ASSERT_EQ(status, 0) << log;
    }

    /// A round on Original with a tap on each half and no finger down after them; its summary.
    nlohmann::json TapBothHalvesAndWatch() {
        const std::string script = folder->file("round.txt");
        std::ofstream(script) << "5 tap 0.25 0.5\n5.5 tap 0.75 0.5\n14 quit\n";
        const auto [out, status] = Testing::RunCommand(std::string(PLONKETT_EXE) +
                                                       " --headless --seed 5 --width 1280 --height 720 "
                                                       "--level Original --data-dir '" +
                                                       folder->path().string() + "' --input-script '" +
                                                       script + "' --summary-json - 2>/dev/null");
        EXPECT_EQ(status, 0) << out;
        const size_t start = out.rfind("{\"level\"");
        return start == std::string::npos ? nlohmann::json()
                                          : nlohmann::json::parse(out.substr(start), nullptr, false);
    }

    Stored Read() const {
        Engine::PlayerPrefs::Open(folder->file(Engine::PlayerPrefs::FILE_NAME));
        const Stored s{Engine::PlayerPrefs::GetInt(ComfortSettings::REDUCE_MOTION_KEY, -1),
                       Engine::PlayerPrefs::GetInt(ComfortSettings::LARGE_TEXT_KEY, -1),
                       Engine::PlayerPrefs::GetInt(ComfortSettings::HOLD_TOGGLE_KEY, -1)};
        Engine::PlayerPrefs::Close();
        return s;
    }

    Testing::TempDir data;
    /// The data folder the runs use.
    const Testing::TempDir* folder = &data;
};

TEST_F(ComfortAcrossRuns, TappedChoicesAreKeptByTheNextStart) {
    Play({REDUCE_MOTION_Y, LARGE_TEXT_Y, HOLD_TOGGLE_Y});
    Stored s = Read();
    EXPECT_EQ(s.reduceMotion, 1);
    EXPECT_EQ(s.largeText, 1);
    EXPECT_EQ(s.holdToggle, 1);
    // The next start shows them on: one more tap on a switch turns that one off and leaves the others.
    Play({LARGE_TEXT_Y});
    s = Read();
    EXPECT_EQ(s.reduceMotion, 1);
    EXPECT_EQ(s.largeText, 0);
    EXPECT_EQ(s.holdToggle, 1);
}

TEST_F(ComfortAcrossRuns, TheSystemsWishForLessMotionCountsAtTheFirstStartOnly) {
    Play({}, true);
    EXPECT_EQ(Read().reduceMotion, 1);
    Play({REDUCE_MOTION_Y}, true);
    EXPECT_EQ(Read().reduceMotion, 0) << "the player turned it off";
    Play({}, true);
    EXPECT_EQ(Read().reduceMotion, 0) << "the player's choice stands against the system's";
}

TEST_F(ComfortAcrossRuns, WithTapToHoldOneTapOnEachHalfStartsTheRound) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "tap to hold" : "hold as usual");
        // A round left waiting comes back at the next start, so each case has a folder of its own.
        Testing::TempDir own;
        folder = &own;
        if (hold) Play({HOLD_TOGGLE_Y});
        const nlohmann::json summary = TapBothHalvesAndWatch();
        ASSERT_TRUE(summary.is_object());
        // A round in play scores or loses its puck within the seconds watched; a waiting one does neither.
        const bool played = summary["points"].get<int>() > 0 || summary["pucks_lost"].get<int>() > 0;
        if (hold)
            EXPECT_TRUE(played) << summary.dump();
        else
            EXPECT_FALSE(played) << "two taps alone hold nothing: " << summary.dump();
    }
}

TEST_F(ComfortAcrossRuns, WithoutTheSystemsWishMotionStaysAsItIs) {
    Play({});
    EXPECT_EQ(Read().reduceMotion, 0);
}

} // namespace
