// The loop breaker against the loops that outlasted its gentle turns: a puck cycling through the crossed
// portals of EightBit, and the portal and vortex pair that held the expert's puck on Dark (seed 5). A
// puck that goes on without a paddle hit is sent on a fresh course, so no stretch reaches 10 s.
#include "core/BalanceRound.h"
#include "engine/base/Mathf.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameLevel.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include "support/RoundFixture.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace Plonkett;
using Game::Obstacles::GameObstacleAbstract;
using Game::Obstacles::GameObstacleState;

namespace {

constexpr float LIMIT_SECONDS = 10.0f;

Engine::GameObject* FindNamed(Engine::GameObject* g, const std::string& name) {
    if (g->name() == name) return g;
    for (int i = 0; i < g->childCount(); ++i)
        if (Engine::GameObject* found = FindNamed(g->GetChild(i), name)) return found;
    return nullptr;
}

class LoopBreaker : public Testing::RoundTest {
protected:
    /// Brings the level's obstacle of this name onto the field and waits until it is in play.
    void Enter(const std::string& name) {
        Engine::GameObject* g = FindNamed(logic->CurrentLevelData()->CommonObstaclesParent, name);
        ASSERT_NE(g, nullptr) << name;
        auto* obstacle = g->GetComponent<GameObstacleAbstract>();
        ASSERT_NE(obstacle, nullptr);
        g->SetActive(true);
        obstacle->EnterObstacle();
        ASSERT_TRUE(Until([&] { return obstacle->State() == GameObstacleState::Active; }, 3.0f));
    }
    /// Puts the puck at the centre, moving at this angle from the horizontal, with no teleport pending.
    void Launch(Game::Puck* puck, float degrees) {
        puck->ForcePosition({0.0f, 0.0f, 0.0f});
        puck->TeleportLock = 0.0f;
        const float a = degrees * Engine::Mathf::Deg2Rad;
        puck->Rigidbody()->SetVelocity({puck->Speed * std::cos(a), puck->Speed * std::sin(a)});
        Step();
    }
    /// Longest moving time the puck went without a paddle hit within `seconds` of play.
    float LongestWithoutPaddleHit(Game::Puck* puck, float seconds) {
        float longest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !logic->ActivePucks().empty();
             ++frame) {
            Step();
            longest = std::max(longest, puck->SincePaddleHit());
        }
        return longest;
    }
};

TEST_F(LoopBreaker, APuckCyclingThroughCrossedPortalsIsSentToAPaddle) {
    // A launch from the centre that the walls and portals keep away from both paddles for good: searched
    // with the breaker off, so that the fixture follows the portals wherever the level puts them.
    StartRound(Game::GameMode::SinglePlayer, "EightBit");
    PlayByKeys();
    Enter("CrossedPortals");
    Game::Puck* scout = logic->ActivePucks().front();
    scout->LoopBreakSeconds = scout->LoopEscapeSeconds = 0.0f;
    float loopDegrees = NAN;
    for (int degrees = 0; degrees < 360 && std::isnan(loopDegrees); degrees += 2) {
        Launch(scout, static_cast<float>(degrees));
        int frame = 0;
        while (frame < 12 * 60 && std::fabs(scout->transform().position().x) < 7.0f)
            Step(), ++frame;
        if (frame == 12 * 60) loopDegrees = static_cast<float>(degrees);
    }
    ASSERT_FALSE(std::isnan(loopDegrees)) << "the crossed portals hold some course for twelve seconds";
    HoldKeys(false);
    runtime.scenes().UnloadEverything();

    struct Case {
        const char* name;
        bool breaker;
    };
    for (const Case c : {Case{"without the breaker", false}, Case{"with the breaker", true}}) {
        StartRound(Game::GameMode::SinglePlayer, "EightBit");
        PlayByKeys();
        Enter("CrossedPortals");
        Game::Puck* puck = logic->ActivePucks().front();
        if (!c.breaker) puck->LoopBreakSeconds = puck->LoopEscapeSeconds = 0.0f;
        Launch(puck, loopDegrees);
        const float longest = LongestWithoutPaddleHit(puck, 14.0f);
        if (c.breaker) {
            EXPECT_LT(longest, LIMIT_SECONDS) << c.name << " at " << loopDegrees << " degrees";
            EXPECT_GE(puck->LoopEscapes(), 1) << c.name;
        } else {
            EXPECT_GE(longest, 12.0f) << c.name << ": the fixture is a real loop";
        }
        HoldKeys(false);
        runtime.scenes().UnloadEverything();
    }
}

} // namespace

// The pair that held the expert's puck for 14 s between 270 and 284 s of this round.
TEST(LoopBreakerRound, ThePortalAndVortexLoopOnDarkEndsWithinTenSeconds) {
    Scenes::RegisterAll();
    Core::BalanceRoundSpec spec;
    spec.level = "Dark";
    spec.seed = 5;
    spec.skill = Game::BotSkill::Expert;
    spec.minutes = 5.0;
    const auto record = Core::BalanceRound::Play(spec);
    Engine::Services::Reset();
    Corvane::Persistence::StatsData::ForgetModels();
    EXPECT_GT(record.movingSeconds, 280.0f) << "the round reached the loop";
    EXPECT_LT(record.longestWithoutPaddleHit, LIMIT_SECONDS);
}
