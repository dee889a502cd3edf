// The balance run gathers its workers' rounds: a worker that failed counts once, whether it left a
// file behind or not, and so does a round file that is missing or cannot be read.
#include "core/BalanceReport.h"
#include "core/BalanceRound.h"
#include "support/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>

using Plonkett::Core::BalanceJob;
using Plonkett::Core::BalanceReport;

TEST(BalanceJobs, EachFailedRoundCountsOnce) {
    Testing::TempDir dir;
    Plonkett::Game::RoundRecorder::Record played;
    played.obstaclesPassed = 7;
    const std::string whole = Plonkett::Core::BalanceRound::ToJson(played).dump();
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name)) << text;
        return dir.file(name);
    };
    const std::vector<BalanceJob> jobs = {
        {"Original", 1, write("ok.json", whole), 10, true},
        {"Original", 2, write("crashed-left-a-file.json", whole), 11, false},
        {"Original", 3, dir.file("crashed.json"), 12, false},
        {"Original", 4, write("cut.json", whole.substr(0, whole.size() / 2)), 13, true},
        {"Dark", 1, dir.file("never-written.json"), 14, true},
        {"Dark", 2, dir.file("never-started.json"), -1, false},
        {"Dark", 3, write("dark-ok.json", whole), 15, true},
    };
    size_t failed = 0;
    const auto rounds = BalanceReport::CollectRounds(jobs, failed);
    EXPECT_EQ(failed, 5u);
    ASSERT_EQ(rounds.at("Original").size(), 1u);
    EXPECT_EQ(rounds.at("Original")[0].obstaclesPassed, 7);
    EXPECT_EQ(rounds.at("Dark").size(), 1u);
}
