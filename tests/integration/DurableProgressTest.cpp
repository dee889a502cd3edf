// The real game keeps each round the moment it ends: killed right after a round's end was logged as
// saved (SIGKILL, no chance to clean up), the store holds that round's score, its date beside it in
// the table and the lives; asked to stop (SIGTERM, SIGINT, SIGHUP), it ends the run as a quit does,
// exit 0, with one more save; a windowed run as well. A round killed while in play counts at the next
// start, from what its last periodic save kept.
#include "engine/platform/PlayerPrefs.h"
#include "game/OpenRound.h"
#include "persistence/ProgressSave.h"
#include "persistence/StatsData.h"
#include "support/ExeRun.h"
#include "support/TempDir.h"
#include <cctype>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Corvane::Persistence::StatsData;

/// The game as a child process with its standard output and error read line by line.
class GameProcess {
public:
    /// A headless session of the novice bot, whose rounds end often.
    static std::vector<std::string> BotSession(const std::string& dataDir) {
        return {"--headless", "--bot", "--bot-skill", "novice", "--seconds",      "1200",
                "--seed",     "11",    "--data-dir",  dataDir,  "--summary-json", "-"};
    }

    explicit GameProcess(std::vector<std::string> options) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The save notes and the start-up line the tests wait for are debug lines.
        options.insert(options.end(), {"--log-level", "debug"});
        std::vector<std::string> words = Testing::PlonkettArgv(options);
        std::vector<char*> argv;
        for (std::string& a : words)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&mPid, words[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        mOut = fdopen(fds[0], "r");
    }
    ~GameProcess() {
        if (mPid > 0 && !mExited) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        if (mOut) std::fclose(mOut);
    }

    /// The next line holding `fragment`, or nothing once the output ends.
    std::optional<std::string> LineWith(const std::string& fragment) {
        char* line = nullptr;
        size_t size = 0;
        std::optional<std::string> found;
        while (mOut && getline(&line, &size, mOut) > 0) {
            mOutput += line;
            if (std::string(line).find(fragment) != std::string::npos) {
                found = line;
                break;
            }
        }
        std::free(line);
        return found;
    }
    /// Sends the signal and reads the rest of the output; the wait status.
    int Stop(int signal) {
        kill(mPid, signal);
        LineWith("\x01"); // to the end of the output
        int status = 0;
        waitpid(mPid, &status, 0);
        mExited = true;
        return status;
    }
    const std::string& output() const { return mOutput; }

private:
    pid_t mPid = -1;
    std::FILE* mOut = nullptr;
    std::string mOutput;
    bool mExited = false;
};

/// The next note the game logged for a committed save at `moment` ("round end").
nlohmann::json SaveNote(GameProcess& game, const std::string& moment = "round end") {
    const std::optional<std::string> line = game.LineWith(R"("moment":")" + moment + "\"");
    if (!line) return nullptr;
    const size_t at = line->find(Plonkett::ProgressSave::LOG_PREFIX);
    return nlohmann::json::parse(line->substr(at + std::string(Plonkett::ProgressSave::LOG_PREFIX).size()));
}

std::unique_ptr<StatsData::StatsModel> StoredProfile(const std::string& store) {
    const auto text = Engine::PlayerPrefs::PeekString(store, "stats_default");
    return text ? StatsData::StatsModel::FromStoredText(*text, "default") : nullptr;
}

std::string SignalName(int signal) {
    return std::string("SIG") + sigabbrev_np(signal);
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class StoppedAfterARound : public ::testing::TestWithParam<int> {};

TEST_P(StoppedAfterARound, TheStoreHoldsTheRoundItsDateAndTheLives) {
    Testing::TempDir dir;
    const std::string store = dir.file(Engine::PlayerPrefs::FILE_NAME);
    GameProcess game(GameProcess::BotSession(dir.path().string()));
    const nlohmann::json note = SaveNote(game);
    ASSERT_TRUE(note.is_object()) << "no round's end was logged as saved:\n" << game.output();
    const int status = game.Stop(GetParam());

    std::unique_ptr<StatsData::StatsModel> profile = StoredProfile(store);
    ASSERT_TRUE(profile);
    const std::string level = note["level"];
    const std::vector<int32_t> table = profile->GetHighScores(level);
    const int rank = note["rank"];
    ASSERT_GE(rank, 0);
    ASSERT_LT(static_cast<size_t>(rank), table.size());
    EXPECT_EQ(table[static_cast<size_t>(rank)], note["score"].get<int32_t>());

    // The dates were committed with the table: one per entry, the round's at its rank.
    const auto datesText = Engine::PlayerPrefs::PeekString(store, "hsdates_" + Lower(level));
    ASSERT_TRUE(datesText) << game.output();
    const nlohmann::json dates = nlohmann::json::parse(*datesText);
    ASSERT_EQ(dates.size(), table.size()) << *datesText;
    EXPECT_EQ(dates[static_cast<size_t>(rank)], note["date"]);

    if (GetParam() == SIGKILL) {
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(profile->Get("nol"), note["lives"].get<int32_t>());
        EXPECT_EQ(profile->Timestamp.ToRoundTripString(), note["timestamp"].get<std::string>())
            << "killed at once: the round's end was the last save";
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << game.output();
        EXPECT_EQ(WEXITSTATUS(status), 0) << game.output();
        EXPECT_NE(game.output().find("\"exit_reason\":\"" + SignalName(GetParam()) + "\""), std::string::npos)
            << game.output();
        EXPECT_GT(profile->Timestamp.ticks,
                  Corvane::Persistence::UtcTimestamp::Parse(note["timestamp"].get<std::string>())->ticks)
            << "the quit saved once more";
    }
}

TEST(KilledInPlay, TheRoundsPointsEnterTheTableAtTheNextStart) {
    Testing::TempDir dir;
    const std::string store = dir.file(Engine::PlayerPrefs::FILE_NAME);
    std::string level;
    {
        // The expert bot keeps its first round going; the run is short so that a game that never saves
        // the round in play ends the test instead of hanging it.
        GameProcess game({"--headless", "--bot", "--bot-skill", "expert", "--seconds", "90", "--seed", "5",
                          "--data-dir", dir.path().string()});
        nlohmann::json kept;
        do
            kept = SaveNote(game, "round in play");
        while (kept.is_object() && kept["score"].get<int>() <= 0);
        ASSERT_TRUE(kept.is_object()) << "no round in play with points was saved:\n" << game.output();
        ASSERT_TRUE(WIFSIGNALED(game.Stop(SIGKILL)));
        level = kept["level"];
    }
    const auto text = Engine::PlayerPrefs::PeekString(store, Plonkett::Game::OpenRound::PREFS_KEY);
    ASSERT_TRUE(text) << "the killed run left no round in play on disk";
    Plonkett::Game::OpenRound::Numbers left;
    ASSERT_TRUE(Plonkett::Game::OpenRound::Read(*text, left)) << *text;
    EXPECT_EQ(left.level, level);
    ASSERT_GT(left.points, 0) << *text;

    GameProcess next({"--headless", "--seconds", "10", "--data-dir", dir.path().string()});
    const nlohmann::json settled = SaveNote(next, "round left open");
    ASSERT_TRUE(settled.is_object()) << next.output();
    EXPECT_EQ(settled["score"].get<int>(), left.points);
    next.Stop(SIGTERM);
    std::unique_ptr<StatsData::StatsModel> profile = StoredProfile(store);
    ASSERT_TRUE(profile);
    const std::vector<int32_t> table = profile->GetHighScores(level);
    const int rank = settled["rank"];
    ASSERT_GE(rank, 0);
    ASSERT_LT(static_cast<size_t>(rank), table.size());
    EXPECT_EQ(table[static_cast<size_t>(rank)], left.points);
    EXPECT_FALSE(Engine::PlayerPrefs::PeekString(store, Plonkett::Game::OpenRound::PREFS_KEY))
        << "a settled round is counted once:\n"
        << next.output();
}

TEST(StoppedWindowed, ASIGTERMEndsAWindowedRunAsAQuit) {
    Testing::TempDir dir;
    // The start-up notice waited for is a debug line, which GameProcess asks for.
    GameProcess game({"--data-dir", dir.path().string(), "--summary-json", "-"});
    ASSERT_TRUE(game.LineWith("Starting")) << game.output();
    const int status = game.Stop(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status)) << game.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.output();
    EXPECT_NE(game.output().find("\"exit_reason\":\"SIGTERM\""), std::string::npos) << game.output();
}

std::string ParamName(const ::testing::TestParamInfo<int>& info) {
    return SignalName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedAfterARound, ::testing::Values(SIGKILL, SIGTERM, SIGINT, SIGHUP),
                         ParamName);

} // namespace
