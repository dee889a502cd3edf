/*
 * Checks how a set of round records is boiled down to figures and judged. Hand-made records go
 * into Level, which returns JSON for one level; Violations reads that JSON together with a bot
 * skill and returns the broken rules, and Table turns a report of such levels into text. No round
 * is played, so each expected number can be worked out from the records.
 */
#include "core/BalanceSummary.h"
#include <gtest/gtest.h>

using Plonkett::Core::BalanceSummary;
using Plonkett::Game::BotSkill;
using Record = BalanceSummary::Record;

namespace {

// Derives the other fields from the obstacles passed, so a test can predict them. A negative
// firstLoss means no life was lost and leaves gameOver false. Round(12, 12) gives 780 s of
// movement, 120 paddle hits and an unlock at 360 s; below 10 passed, unlockSeconds stays at -1.
Record Round(int passed, float withoutHit, float firstLoss = -1.0f) {
    Record r;
    r.gameOver = firstLoss >= 0.0f;
    r.obstaclesPassed = passed;
    r.longestWithoutPaddleHit = withoutHit;
    r.firstLossSeconds = firstLoss;
    r.movingSeconds = 60.0f * static_cast<float>(passed + 1);
    r.paddleHits = 10 * passed;
    r.unlockSeconds = passed >= 10 ? 30.0f * static_cast<float>(passed) : -1.0f;
    return r;
}

} // namespace

TEST(BalanceSummary, LevelFiguresComeFromEveryRound) {
    std::vector<Record> rounds;
    // Unsorted on purpose. Sorted, the counts are 0, 3, 4, 6, 7, 9, 10, 11, 12, 15; the six below
    // 10 end in a game over, first losing at 20 s plus their count.
    for (int passed : {3, 12, 7, 10, 0, 15, 9, 4, 11, 6})
        rounds.push_back(Round(passed, static_cast<float>(passed), passed < 10 ? 20.0f + passed : -1.0f));
    // The braces hold appearances, lives lost and the hold times in seconds. Spinner appears in
    // two rounds, so its figures have to be pooled across them.
    rounds[0].obstacles["Spinner"] = {2, 1, {0.5f, 0.0f}};
    rounds[1].obstacles["Spinner"] = {3, 0, {1.0f, 2.0f, 0.0f}};
    rounds[1].obstacles["Vortex"] = {1, 1, {2.5f}};

    const auto level = BalanceSummary::Level(rounds);
    EXPECT_EQ(level["rounds"], 10);
    EXPECT_EQ(level["game_overs"], 6);
    EXPECT_EQ(level["obstacles_passed"]["min"], 0);
    EXPECT_EQ(level["obstacles_passed"]["median"], 7) << "nearest rank: the 5th of 10 sorted values";
    // Nearest rank again: the 9th of the 10 sorted values.
    EXPECT_EQ(level["obstacles_passed"]["p90"], 12);
    EXPECT_DOUBLE_EQ(level["reached_unlock_share"].get<double>(), 0.4);
    EXPECT_EQ(level["first_loss_s"]["rounds_with_a_loss"], 6);
    // Comes from the round that passed 0. The -1 of the four rounds without a loss must be left
    // out, or it would be the minimum.
    EXPECT_DOUBLE_EQ(level["first_loss_s"]["min"].get<double>(), 20.0);
    EXPECT_DOUBLE_EQ(level["without_paddle_hit_s"]["max"].get<double>(), 15.0);
    // The rounds that unlocked passed 10, 11, 12 and 15 obstacles, at 30 s an obstacle.
    EXPECT_DOUBLE_EQ(level["unlock_minutes"]["median"].get<double>(), 5.5);
    // The four unlock times are 5, 5.5, 6 and 7.5 minutes. The median is the 2nd and the 90th
    // percentile, rank 3.6 rounded up, is the 4th.
    EXPECT_DOUBLE_EQ(level["unlock_minutes"]["p90"].get<double>(), 7.5);
    // The median round passed 7, and 60 s times 8 is 480.
    EXPECT_DOUBLE_EQ(level["seconds_per_round"]["median"].get<double>(), 480.0);
    EXPECT_DOUBLE_EQ(level["paddle_hits_per_round"]["p90"].get<double>(), 120.0);
    const auto& spinner = level["obstacles"]["Spinner"];
    EXPECT_EQ(spinner["appearances"], 5);
    EXPECT_EQ(spinner["lives_lost"], 1);
    EXPECT_DOUBLE_EQ(spinner["max_hold_s"].get<double>(), 2.0);
    // The five holds sort to 0, 0, 0.5, 1 and 2, so zero-length holds count towards the median.
    EXPECT_DOUBLE_EQ(spinner["median_hold_s"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(level["obstacles"]["Vortex"]["lost_share"].get<double>(), 1.0);
}

TEST(BalanceSummary, EachFairnessRuleIsCheckedOnItsOwn) {
    struct Case {
        const char* name;
        float withoutHit;
        float hold;
        int appearances, lost;
        BotSkill skill;
        size_t violations;
    };
    // Each row with one violation breaks a single limit and keeps the other values low, so a
    // failure points to its rule. The last row breaks all three, which shows that one broken rule
    // does not hide another.
    const Case cases[] = {
        {"fair", 8.0f, 1.0f, 40, 1, BotSkill::Expert, 0},
        {"no paddle hit for too long", 10.5f, 1.0f, 40, 0, BotSkill::Expert, 1},
        {"an obstacle holds the puck", 5.0f, 3.2f, 40, 0, BotSkill::Expert, 1},
        {"the expert loses too often", 5.0f, 1.0f, 40, 8, BotSkill::Expert, 1},
        {"a medium player may lose", 5.0f, 1.0f, 40, 20, BotSkill::Medium, 0},
        {"all at once", 20.0f, 4.0f, 10, 5, BotSkill::Expert, 3},
    };
    for (const Case& c : cases) {
        Record r = Round(10, c.withoutHit);
        r.obstacles["Turret"] = {c.appearances, c.lost, {c.hold}};
        const auto level = BalanceSummary::Level({r});
        EXPECT_EQ(BalanceSummary::Violations(level, c.skill).size(), c.violations) << c.name;
    }
}

TEST(BalanceSummary, LivesAreSplitFromExtrasAndFromLossesWithNoObstacle) {
    std::vector<Record> rounds(3);
    // One list per round; each pair says whether a life was lost, as opposed to an extra, and
    // which obstacle was on the field, with an empty name for none.
    const std::vector<std::vector<std::pair<bool, std::string>>> losses = {
        {{false, "Targets"}, {true, "Targets"}, {true, ""}},
        {{true, ""}, {true, "Spinner"}},
        {},
    };
    for (size_t i = 0; i < rounds.size(); ++i) {
        // Three rounds of 200 s make exactly 10 minutes. The third has no losses, yet its time and
        // its two extra lives still count.
        rounds[i].movingSeconds = 200.0f;
        for (const auto& [life, onField] : losses[i])
            rounds[i].NoteLoss(10.0f, life, onField);
    }
    rounds[0].extraLivesShown = 1;
    rounds[2].extraLivesShown = 2;
    const auto level = BalanceSummary::Level(rounds);
    EXPECT_EQ(level["lives_lost"]["total"], 4);
    EXPECT_EQ(level["lives_lost"]["without_obstacle"], 2);
    EXPECT_DOUBLE_EQ(level["lives_lost"]["without_obstacle_share"].get<double>(), 0.5);
    EXPECT_EQ(level["extras_lost"], 1);
    EXPECT_DOUBLE_EQ(level["extra_lives_shown"]["per_10_minutes"].get<double>(), 3.0) << "3 in 10 minutes";
    // The extra lost while Targets was on the field is not charged to it; only the life is.
    EXPECT_EQ(level["obstacles"]["Targets"]["lives_lost"], 1);
}

TEST(BalanceSummary, TheWilsonIntervalHoldsTheShareAndNarrowsWithTrials) {
    struct Case {
        int hits, trials;
        double low, high;
    };
    // Reference values of the 95 % Wilson score interval.
    const Case cases[] = {
        {1, 20, 0.0089, 0.2361}, {5, 100, 0.0215, 0.1118}, {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0}};
    for (const Case& c : cases) {
        const auto [low, high] = BalanceSummary::Wilson95(c.hits, c.trials);
        // The tolerance allows for reference values rounded to four decimals. At 0 of 10 and 10 of
        // 10 the interval keeps its width and ends exactly at 0 or 1.
        EXPECT_NEAR(low, c.low, 5e-4) << c.hits << "/" << c.trials;
        EXPECT_NEAR(high, c.high, 5e-4) << c.hits << "/" << c.trials;
    }
}

// One loss in twenty appearances and five in a hundred are the same share: the verdict must not flip
// with the number of seeds. A share whose whole interval is above the limit is unfair at any count.
TEST(BalanceSummary, TheLossVerdictDoesNotFlipWithTheSeedCount) {
    struct Case {
        BotSkill skill;
        int appearances, lost;
        bool unfair;
    };
    const Case cases[] = {
        {BotSkill::Expert, 20, 1, false},   {BotSkill::Expert, 100, 5, false},
        {BotSkill::Expert, 100, 12, true},  {BotSkill::Player, 20, 3, false},
        {BotSkill::Player, 100, 15, false}, {BotSkill::Player, 200, 50, true},
        {BotSkill::Novice, 100, 60, false},
    };
    for (const Case& c : cases) {
        Record r = Round(10, 5.0f);
        // The 5 s without a hit and the 0.5 s hold stay within their limits, so a violation here
        // can only come from the losses.
        r.obstacles["Vortex"] = {c.appearances, c.lost, {0.5f}};
        const auto violations = BalanceSummary::Violations(BalanceSummary::Level({r}), c.skill);
        EXPECT_EQ(!violations.empty(), c.unfair)
            << ToString(c.skill) << " " << c.lost << "/" << c.appearances;
    }
}

TEST(BalanceSummary, TheTableNamesEveryLevelObstacleAndBrokenRule) {
    Record r = Round(4, 30.0f, 12.0f);
    r.obstacles["GolfHole"] = {3, 0, {0.4f}};
    nlohmann::ordered_json report;
    report["levels"]["MiniGolf"] = BalanceSummary::Level({r});
    // The violations are computed from the level just stored and put back into it, so this must
    // come before Table, which prints them as UNFAIR lines.
    report["levels"]["MiniGolf"]["fairness_violations"] =
        BalanceSummary::Violations(report["levels"]["MiniGolf"], BotSkill::Medium);
    const std::string table = BalanceSummary::Table(report);
    EXPECT_NE(table.find("MiniGolf"), std::string::npos);
    EXPECT_NE(table.find("GolfHole"), std::string::npos);
    EXPECT_NE(table.find("UNFAIR MiniGolf: a puck went 30.0 s without a paddle hit"), std::string::npos)
        << table;
}
