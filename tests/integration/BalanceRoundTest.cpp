// Balance rounds through the real scenes: the expert bot against the Original level, with the fairness
// rules of the balance report checked on what it measured.
#include "core/BalanceRound.h"
#include "SceneRegistry.h"
#include "core/BalanceSummary.h"
#include "engine/platform/Services.h"
#include "persistence/StatsData.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Plonkett;

namespace {

Game::RoundRecorder::Record Play(uint32_t seed, Game::BotSkill skill, double minutes,
                                 const std::string& levelName = "Original") {
    Scenes::RegisterAll();
    Core::BalanceRoundSpec spec;
    spec.level = levelName;
    spec.seed = seed;
    spec.skill = skill;
    spec.minutes = minutes;
    Game::RoundRecorder::Record r = Core::BalanceRound::Play(spec);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    return r;
}

} // namespace

TEST(BalanceRound, TheExpertOnOriginalPlaysFairRoundsThatReachTheUnlock) {
    std::vector<Game::RoundRecorder::Record> rounds;
    for (uint32_t seed : {1u, 2u, 3u})
        rounds.push_back(Play(seed, Game::BotSkill::Expert, 6.0));
    const auto level = Core::BalanceSummary::Level(rounds);
    EXPECT_EQ(Core::BalanceSummary::Violations(level, Game::BotSkill::Expert), std::vector<std::string>{})
        << level.dump(2);
    EXPECT_GE(level["obstacles_passed"]["min"].get<int>(), 10) << level.dump(2);
    EXPECT_LE(level["without_paddle_hit_s"]["max"].get<double>(), 8.0) << "no wall-to-wall loop lasts";
    for (const auto& r : rounds)
        EXPECT_GT(r.paddleHits, 50);
}

// A new player holds five extra lives: the round goes on with each of them, and with any it regains or
// picks up, and ends at the loss it cannot continue from.
TEST(BalanceRound, ARoundPlaysOnItsLivesUntilNoneIsLeftAndRepeatsForItsSeed) {
    const auto a = Play(4, Game::BotSkill::Novice, 15.0);
    const auto b = Play(4, Game::BotSkill::Novice, 15.0);
    EXPECT_TRUE(a.gameOver) << "a novice loses six lives within fifteen minutes";
    EXPECT_GE(a.livesLost, 6) << "the first loss and one for each extra life held";
    EXPECT_GE(a.firstLossSeconds, 0.0f);
    EXPECT_LT(a.firstLossSeconds, a.movingSeconds) << "play went on after the first loss";
    EXPECT_EQ(Core::BalanceRound::ToJson(a), Core::BalanceRound::ToJson(b));
    EXPECT_EQ(Core::BalanceRound::ToJson(Core::BalanceRound::FromJson(Core::BalanceRound::ToJson(a))),
              Core::BalanceRound::ToJson(a));
}

// The pinball table's target sets start multi-ball: the extra pucks the expert lets go while one is
// still in play cost no life and are not charged to the obstacles on the field.
TEST(BalanceRound, TheExpertOnThePinballTableLosesNoLifeToItsObstacles) {
    std::vector<Game::RoundRecorder::Record> rounds;
    for (uint32_t seed : {1u, 2u})
        rounds.push_back(Play(seed, Game::BotSkill::Expert, 6.0, "Pinball"));
    const auto level = Core::BalanceSummary::Level(rounds);
    EXPECT_EQ(Core::BalanceSummary::Violations(level, Game::BotSkill::Expert), std::vector<std::string>{})
        << level.dump(2);
    EXPECT_GE(level["obstacles_passed"]["min"].get<int>(), 10) << level.dump(2);
}

// The player skill is a person's reaction and finger: the same seed plays the same round, and it loses
// lives where the expert, the upper bound, keeps them.
TEST(BalanceRound, ThePlayerSkillRepeatsItsRoundsAndLosesMoreThanTheExpert) {
    int playerLives = 0, expertLives = 0;
    for (uint32_t seed : {1u, 2u, 3u}) {
        const auto player = Play(seed, Game::BotSkill::Player, 4.0, "Dark");
        playerLives += player.livesLost;
        expertLives += Play(seed, Game::BotSkill::Expert, 4.0, "Dark").livesLost;
        if (seed == 1) {
            EXPECT_EQ(Core::BalanceRound::ToJson(player),
                      Core::BalanceRound::ToJson(Play(seed, Game::BotSkill::Player, 4.0, "Dark")));
        }
    }
    EXPECT_GT(playerLives, expertLives);
    EXPECT_GT(playerLives, 0);
}
