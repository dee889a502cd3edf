// Whole rounds on the Original level, played headless by the autoplay bot through the real scenes,
// touch zones, physics and round controller.
#include "HeadlessGameRun.h"
#include "core/GameRun.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/PuckEscapeGuard.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Plonkett;

namespace {

// What a finished run leaves for the checks, copied out as plain values so that no test holds a
// pointer into the game's scene.
struct BotRun {
    nlohmann::json summary;
    // Stays -1 when the run ends without game logic, a level or a guard, so a check for 0 escapes
    // also fails when nothing was there to count them.
    int escapes = -1;
    std::vector<int32_t> originalHighScores;
};

// Plays one seeded run of `seconds` game time, starting directly in the round's scene. `extremes`
// replaces the normal bot instead of adding to it, and an empty `mode` is passed on as it is.
BotRun RunBot(double seconds, uint32_t seed, bool extremes = false, const std::string& mode = {},
              const std::string& skill = "medium") {
    Engine::AppOptions app;
    app.seconds = seconds;
    app.seed = seed;
    app.seedGiven = true;
    app.scene = "GameController";
    Core::GameRunOptions game;
    game.level = "Original";
    game.bot = !extremes;
    game.botExtremes = extremes;
    game.mode = mode;
    game.botSkill = skill;
    BotRun run;
    // The lambda fills `run` by reference, so it has to be called before RunHeadlessGame returns.
    Testing::RunHeadlessGame(app, game, [&run](const Engine::RunStats& stats) {
        run.summary = nlohmann::json::parse(Core::GameRun::SummaryJson(stats));
        Game::GameLogic* logic = Game::GameLogic::Instance();
        auto* guard = logic && logic->CurrentLevelData()
                          ? logic->CurrentLevelData()->GetComponent<Game::PuckEscapeGuard>()
                          : nullptr;
        run.escapes = guard ? guard->escapes() : -1;
        run.originalHighScores = Corvane::Persistence::StatsData::GetHighScores("Original");
    });
    return run;
}

} // namespace

TEST(BotRound, AMinuteOfPlayScoresAndLosesPucksOnlyThroughTheEndZones) {
    BotRun run = RunBot(60.0, 11);
    EXPECT_EQ(run.summary["level"], "Original");
    EXPECT_GT(run.summary["points"].get<int>(), 0);
    EXPECT_GT(run.summary["paddle_hits"].get<int>(), 0);
    EXPECT_GE(run.summary["rounds"].get<int>(), 1);
    // The extra one is the round still being played when time runs out: two lost pucks allow at
    // most three rounds, two ended and one open.
    EXPECT_LE(run.summary["rounds"].get<int>(), run.summary["pucks_lost"].get<int>() + 1)
        << "a round ends only with a lost puck (a continue carries the round on)";
    EXPECT_EQ(run.escapes, 0);
    // Sixty seconds at 60 frames each give exactly 3600, however fast the machine gets through
    // them.
    EXPECT_EQ(run.summary["frames"].get<int>(), 3600);
}

TEST(BotRound, TheSameSeedGivesTheSameRound) {
    nlohmann::json a = RunBot(20.0, 5).summary;
    nlohmann::json b = RunBot(20.0, 5).summary;
    // Real elapsed time may differ between two equal runs; every other field has to match exactly.
    a.erase("wall_seconds");
    b.erase("wall_seconds");
    EXPECT_EQ(a, b);
}

TEST(BotRound, VersusPointsFollowTheLostPucks) {
    BotRun run = RunBot(300.0, 3, false, "versus", "novice"); // a beatable bot, so that points are scored
    EXPECT_EQ(run.summary["mode"], "versus");
    const int left = run.summary["versus_left"].get<int>(), right = run.summary["versus_right"].get<int>();
    EXPECT_GT(left + right, 0);
    // Each lost puck is worth one point to one side, so a score of 2 to 1 needs exactly three lost
    // pucks.
    EXPECT_EQ(left + right, run.summary["pucks_lost"].get<int>());
}

TEST(BotRound, TenMinutesPlayRoundAfterRoundThroughTheSummary) {
    BotRun run = RunBot(600.0, 4, false, {}, "novice"); // a beatable bot, so that rounds end
    EXPECT_GE(run.summary["rounds"].get<int>(), 5) << run.summary.dump();
    EXPECT_FALSE(run.originalHighScores.empty()) << "declined rounds enter the high-score table";
}

TEST(BotRound, VersusMatchesArePlayedToThreeAndANewOneStarts) {
    BotRun run = RunBot(600.0, 2, false, "versus", "novice");
    const int left = run.summary["versus_left"].get<int>(), right = run.summary["versus_right"].get<int>();
    // Either side may win, so only the higher score has to reach three.
    EXPECT_GE(std::max(left, right), 3) << run.summary.dump();
    EXPECT_GE(run.summary["rounds"].get<int>(), 2) << "a finished match is followed by a rematch";
}

TEST(BotRound, AnHourWithThePaddlesDrivenIntoTheWallsLetsNoPuckEscape) {
    BotRun run = RunBot(3600.0, 23, true);
    EXPECT_EQ(run.escapes, 0);
    // Shows that the puck kept moving and reached the end zones, so zero escapes does not come
    // from an idle field.
    EXPECT_GT(run.summary["pucks_lost"].get<int>(), 0);
}

// Four minutes of a beatable bot hold several scored game overs, some of them declined into the table.
TEST(BotRound, ABotRoundsProgressIsSavedForTheNextProcess) {
    // Both processes share only this folder, so what the second one prints must have been written
    // to disk by the first.
    Testing::TempDir dir;
    // The quotes keep a path with spaces as one argument for the shell.
    const std::string data = "'" + dir.path().string() + "'";
    const std::string run =
        std::string(PLONKETT_EXE) +
        " --headless --scene GameController --level Original --bot --bot-skill novice --seconds 240 --seed 3"
        " --data-dir " +
        data + " 2>/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string out;
    std::FILE* pipe = popen((std::string(PLONKETT_EXE) + " --print-profile --data-dir " + data).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    // Reads until fread returns 0, so the whole output is taken before the pipe is closed, however
    // many buffers it fills.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    // The exit status is checked before parsing, so a failed process shows up as such and not as a
    // JSON error.
    ASSERT_EQ(pclose(pipe), 0);
    const nlohmann::json profile = nlohmann::json::parse(out);
    // A missing score reads as 0 and fails the check with the whole profile printed, instead of
    // throwing.
    EXPECT_GT(profile["Values"].value("lvl_Original_hs", 0), 0) << out;
    EXPECT_FALSE(profile["HighScoreTables"].value("Original", nlohmann::json::array()).empty())
        << "the bot declines continues, so its scores reach the table: " << out;
}
