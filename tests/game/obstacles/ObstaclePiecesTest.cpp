// The speed-boost surface against real pucks, and the container that follows its own animations.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "game/Puck.h"
#include "game/obstacles/AnimateInOut.h"
#include "game/obstacles/utils/BumperBoost.h"
#include "prefabs/PuckPrefab.h"
#include "support/AnimatorStates.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Plonkett::Game;
using namespace Plonkett::Game::Obstacles;

namespace {

// Two small suites drive single obstacle parts frame by frame, without a full round. The boost
// suite flies two pucks at one wall and reads the boost each has left afterwards. The animation
// suite gives an obstacle short clips whose end events move its state on, and samples that state
// in the middle of a clip and after its end. Both finish their objects inside a BuildScope block
// before the first step.
class BumperBoostTest : public Testing::EngineTest {
protected:
    void SetUp() override { Physics2D::SetGravity(Vector2::zero()); }
    /// A round's own puck, from the level template, flying right.
    Puck* MakePuck(float y, float boost) {
        GameObject* g = Instantiate(Plonkett::Scenes::PuckPrefab(Color::white()));
        g->transform().SetPosition({-2.0f, y, 0});
        Puck* puck = g->GetComponent<Puck>();
        // With no decay, the boost read at the end is exactly what the hit left behind, so the
        // tests can compare it without allowing for flight time.
        puck->BoostDecayRate = 0.0f;
        puck->SetSpeedBoostPerc(boost);
        puck->Rigidbody()->SetVelocity({6, 0});
        return puck;
    }
};

TEST_F(BumperBoostTest, AHitRaisesTheBoostToTheAmountButNeverLowersIt) {
    {
        BuildScope scope;
        GameObject* wall = GameObject::Create("BoostWall");
        wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 10.0f});
        wall->AddComponent<Utils::BumperBoost>()->m_BoostAmount = 0.2f;
    }
    Puck* slow = MakePuck(-2.0f, 0.0f);
    Puck* fast = MakePuck(2.0f, 0.5f);
    runtime.Step(0.0f);
    slow->SetGameMotionActive(true);
    fast->SetGameMotionActive(true);
    for (int i = 0; i < 60; ++i)
        runtime.Step(Engine::Time::fixedDeltaTime());
    // The wall is 0.5 wide around x = 0, so its left face is at -0.25. The puck started left of
    // it, so the boost check below is what proves the contact.
    EXPECT_LT(slow->transform().position().x, -0.25f) << "bounced off the surface";
    EXPECT_FLOAT_EQ(slow->SpeedBoostPerc(), 0.2f);
    EXPECT_FLOAT_EQ(fast->SpeedBoostPerc(), 0.5f);
}

class AnimateInOutTest : public Testing::EngineTest {};

TEST_F(AnimateInOutTest, ItsStateFollowsTheEndEventsOfItsOwnClips) {
    AnimateInOut* obstacle = nullptr;
    {
        BuildScope scope;
        GameObject* g = GameObject::Create("Animated");
        Testing::AddAnimator(g, {{"Idle"},
                                 {"AnimateIn", 0.5f, "AnimEvent_AniInComplete"},
                                 {"AnimateOut", 0.5f, "AnimEvent_AniOutComplete"}});
        obstacle = g->AddComponent<AnimateInOut>();
    }
    Step();
    obstacle->EnterObstacle();
    // Ten frames are about 0.17 s, inside the 0.5 s clip. The next 30 bring the total to about
    // 0.67 s, past the end event.
    Step(10);
    EXPECT_EQ(obstacle->State(), GameObstacleState::Entering);
    Step(30);
    EXPECT_EQ(obstacle->State(), GameObstacleState::Active);
    obstacle->ExitObstacle();
    Step(10);
    EXPECT_EQ(obstacle->State(), GameObstacleState::Exiting);
    Step(30);
    EXPECT_EQ(obstacle->State(), GameObstacleState::Disabled);
}

} // namespace
