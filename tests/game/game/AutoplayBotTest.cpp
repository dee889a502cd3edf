// The autoplay bot in a real round: with several pucks in play each paddle goes for the puck that
// reaches its line soonest, not merely the nearest one.
#include "game/AutoplayBot.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameLevel.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/obstacles/ObstacleRound.h"

using namespace Engine;
using namespace Plonkett::Game;

namespace {

class AutoplayBotTest : public Testing::ObstacleRoundTest {};

TEST_F(AutoplayBotTest, EachPaddleDefendsAgainstTheMostUrgentPuck) {
    StartWithPieces([](GameObject*) {});
    GameObject::Create("Bot")->AddComponent<AutoplayBot>()->m_Skill = BotSkill::Expert;
    logic()->SetIsMoving(true);
    // Nearer the right paddle but climbing steeply (at the slowest horizontal pace): it arrives late.
    Puck* near = logic()->ActivePucks().front();
    near->ForcePosition({2, 1, 0});
    near->Rigidbody()->SetVelocity(Vector2{0.4f, 0.92f} * 10.0f);
    // Further away but flying straight at it.
    Puck* urgent = logic()->AddPuck({-2, -1, 0}, Vector2{0.995f, -0.1f} * 10.0f);
    ASSERT_NE(urgent, nullptr);
    Step(12);
    const float right = logic()->CurrentLevelData()->RightPaddle->transform().position().y;
    EXPECT_LT(right, -0.5f) << "it follows the puck arriving first, below the centre line";
}

} // namespace
