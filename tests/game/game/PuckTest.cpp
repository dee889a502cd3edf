/*
 * Drives real pucks through the physics step and checks how their velocity is corrected, held and
 * resumed, and what paddles and end zones report about them. MakePuck builds the body, StartMoving
 * lets Start run and then turns game motion on, and Fixed advances the physics. Tests that need an
 * exact direction set the velocity again after StartMoving. The expected numbers rest on a base
 * speed of 10 and the length of the fixed step.
 */
#include "game/Puck.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneManager.h"
#include "game/EndZone.h"
#include "game/Paddle.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Plonkett::Game;

namespace {

class PuckTest : public Testing::EngineTest {
protected:
    void SetUp() override { Physics2D::SetGravity(Vector2::zero()); }

    // The scope holds back waking until the body, the collider and the velocity are in place. Full
    // bounce and no friction keep the speed through a contact.
    Puck* MakePuck(Vector2 at, Vector2 velocity = Vector2::zero()) {
        BuildScope scope;
        GameObject* g = GameObject::Create("puck");
        g->transform().SetPosition(at);
        auto* body = g->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        auto* circle = g->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.25f);
        circle->SetBounciness(1.0f);
        circle->SetFriction(0.0f);
        Puck* puck = g->AddComponent<Puck>();
        body->SetVelocity(velocity);
        return puck;
    }
    void Fixed(int steps) { // whole fixed steps, one per frame
        // A frame lasts exactly one fixed step; at a step of 0.02 s and the base speed of 10 a
        // puck covers 0.2 units in it.
        for (int i = 0; i < steps; ++i)
            runtime.Step(Time::fixedDeltaTime());
    }
    // The zero-length frame lets Start run without a physics step, so the puck has not moved when
    // motion is turned on.
    void StartMoving(Puck* p) {
        runtime.Step(0.0f); // Start runs
        p->SetGameMotionActive(true);
    }
};

} // namespace

TEST_F(PuckTest, ASteepPuckGetsTheMinimumHorizontalSpeed) {
    for (Vector2 start : {Vector2{0, 10}, Vector2{-0.5f, -10}}) {
        Puck* p = MakePuck({0, 0}, start);
        StartMoving(p);
        p->Rigidbody()->SetVelocity(start);
        Fixed(1);
        Vector2 v = p->Rigidbody()->velocity();
        EXPECT_FLOAT_EQ(std::fabs(v.x), p->MinXVelocity);
        EXPECT_EQ(v.x < 0.0f, start.x < 0.0f);
        // For (-0.5, -10) the unit vector's y is about -0.9988, so -9.988 is kept while x is
        // raised to the minimum; the total speed may thus exceed 10.
        EXPECT_NEAR(v.y, start.normalized().y * 10.0f, 1e-3f) << "the vertical part is kept";
        Object::Destroy(p->gameObject());
    }
}

TEST_F(PuckTest, BouncesWithoutAPaddleContactTurnThePathOnlyAfterTheLoopTime) {
    // A box of four walls: the puck repeats one path and never meets a paddle.
    {
        BuildScope scope;
        for (Vector2 at : {Vector2{0, 3}, Vector2{0, -3}, Vector2{5, 0}, Vector2{-5, 0}}) {
            GameObject* wall = GameObject::Create("wall");
            wall->transform().SetPosition(at);
            auto* box = wall->AddComponent<BoxCollider2D>();
            box->SetSize(at.x == 0.0f ? Vector2{12, 0.5f} : Vector2{0.5f, 8});
            box->SetBounciness(1.0f);
            box->SetFriction(0.0f);
        }
    }
    Puck* p = MakePuck({0, 0}, {1, 0});
    StartMoving(p);
    const int loopSteps = static_cast<int>(p->LoopBreakSeconds / Time::fixedDeltaTime());
    Fixed(loopSteps - 5);
    EXPECT_EQ(p->LoopBreaks(), 0) << "bounces inside the loop time keep their angle";
    // Two hundred steps are 4 s or about 40 units; between the side walls the centre has 9 units
    // of travel, so several bounces fall after the loop time.
    Fixed(200);
    EXPECT_GT(p->LoopBreaks(), 0);
    EXPECT_GE(std::fabs(p->Rigidbody()->velocity().x), p->MinXVelocity - 1e-3f);
}

TEST_F(PuckTest, ATeleportPastTheLoopTimeTurnsThePathAsABounceWould) {
    // Between portals a loop meets no wall, so the teleport itself counts as the bounce.
    Puck* p = MakePuck({0, 0}, {1, 0});
    StartMoving(p);
    const int loopSteps = static_cast<int>(p->LoopBreakSeconds / Time::fixedDeltaTime());
    Fixed(loopSteps - 5);
    const Vector2 before = p->Rigidbody()->velocity();
    p->NoteTeleported();
    EXPECT_EQ(p->LoopBreaks(), 0);
    EXPECT_EQ(p->Rigidbody()->velocity(), before) << "inside the loop time the path is kept";
    // Five steps were left to the loop time, so ten more pass it by five.
    Fixed(10);
    const Vector2 late = p->Rigidbody()->velocity();
    p->NoteTeleported();
    EXPECT_EQ(p->LoopBreaks(), 1);
    const Vector2 turned = p->Rigidbody()->velocity();
    EXPECT_NEAR(turned.magnitude(), late.magnitude(), 1e-3f);
    EXPECT_NEAR(std::acos(Vector2::Dot(turned.normalized(), late.normalized())) * Mathf::Rad2Deg,
                p->LoopBreakDegrees, 0.01f);
}

TEST_F(PuckTest, ARestingPuckLaunchesTowardsTheOtherHalf) {
    for (float x : {-2.5f, 2.5f}) {
        Puck* p = MakePuck({x, 0});
        StartMoving(p);
        Fixed(1);
        Vector2 v = p->Rigidbody()->velocity();
        EXPECT_EQ(v.x > 0.0f, x < 0.0f) << "x = " << x;
        EXPECT_NEAR(v.magnitude(), 10.0f, 0.01f);
        // The launch is at most 85 degrees from the horizontal, so |vy| is at most about 11.4
        // times |vx|.
        EXPECT_LE(std::fabs(v.y) / std::fabs(v.x), std::tan(85.0f * Mathf::Deg2Rad) + 1e-3f);
        Object::Destroy(p->gameObject());
    }
}

TEST_F(PuckTest, ForcedDirectionSuspendsTheMinimumUntilACollision) {
    BuildScope* scope = new BuildScope;
    GameObject* wall = GameObject::Create("ceiling");
    wall->transform().SetPosition({0, 3});
    wall->AddComponent<BoxCollider2D>()->SetSize({10, 0.5f});
    delete scope;
    Puck* p = MakePuck({0, 0}, {1, 0});
    StartMoving(p);
    Fixed(1);
    p->ForceDirection({0, 1});
    // Five steps carry the puck 1 unit up, still short of the ceiling, whose lower face stops the
    // centre at 2.5.
    Fixed(5);
    EXPECT_FLOAT_EQ(p->Rigidbody()->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(p->Rigidbody()->velocity().y, 10.0f);
    ASSERT_TRUE(runtime.RunUntil([&] { return !p->DirectionForced(); }, 100))
        << "the ceiling clears the force";
    Fixed(1);
    EXPECT_GE(std::fabs(p->Rigidbody()->velocity().x), p->MinXVelocity - 1e-3f);
}

TEST_F(PuckTest, BoostsNeverShrinkAndDecayWhileMoving) {
    Puck* p = MakePuck({0, 0}, {1, 0});
    StartMoving(p);
    p->SpeedBoostTo(0.5f);
    p->SpeedBoostTo(0.3f);
    EXPECT_FLOAT_EQ(p->SpeedBoostPerc(), 0.5f);
    Fixed(1);
    // Base speed 10 times 1.5. One step of decay takes 0.002, which would give 14.98 and miss the
    // tolerance, so the speed is set from the boost before it decays.
    EXPECT_NEAR(p->Rigidbody()->velocity().magnitude(), 15.0f, 0.01f);
    p->SetGameMotionActive(false);
    Fixed(50);
    EXPECT_NEAR(p->SpeedBoostPerc(), 0.5f - 0.1f * 0.02f, 1e-5f) << "no decay while held";
    p->SetGameMotionActive(true);
    // With the one step above this makes 250 moving steps of 0.002 each, which use up 0.5; the
    // five after it clear a rounding remainder, so that zero can be compared exactly.
    Fixed(249);
    EXPECT_NEAR(p->SpeedBoostPerc(), 0.0f, 1e-4f);
    Fixed(5);
    EXPECT_EQ(p->SpeedBoostPerc(), 0.0f);
    p->SetSpeedBoostPerc(-3.0f);
    EXPECT_EQ(p->SpeedBoostPerc(), 0.0f);
}

TEST_F(PuckTest, MotionDelayHoldsThePuckThenItResumesItsDirection) {
    Puck* p = MakePuck({0, 0}, {0, 0});
    StartMoving(p);
    p->Rigidbody()->SetVelocity({0.6f, 0.8f});
    Fixed(1);
    p->SetMotionDelay(1.0f);
    EXPECT_EQ(p->Rigidbody()->velocity(), Vector2::zero());
    Vector2 held = p->transform().position();
    // The delay of 1 s is 50 steps: after 49 the puck is still held, and two more go past the end.
    Fixed(49);
    EXPECT_EQ(Vector2(p->transform().position()), held);
    Fixed(2);
    Vector2 v = p->Rigidbody()->velocity().normalized();
    EXPECT_NEAR(v.x, 0.6f, 1e-3f);
    EXPECT_NEAR(v.y, 0.8f, 1e-3f);
}

TEST_F(PuckTest, ALockedPuckStaysPutAndResumesAlongItsLastDirection) {
    Puck* p = MakePuck({0, 0}, {0, 0});
    StartMoving(p);
    p->Rigidbody()->SetVelocity({-0.8f, 0.6f});
    Fixed(1);
    p->SetMotionLocked(true);
    EXPECT_FALSE(p->Rigidbody()->simulated());
    Vector2 at = p->transform().position();
    Fixed(30);
    EXPECT_EQ(Vector2(p->transform().position()), at);
    p->SetMotionLocked(false);
    Fixed(2);
    Vector2 v = p->Rigidbody()->velocity().normalized();
    EXPECT_NEAR(v.x, -0.8f, 1e-3f);
    EXPECT_NEAR(v.y, 0.6f, 1e-3f);
}

TEST_F(PuckTest, APooledPuckForgetsItsDirection) {
    Puck* p = MakePuck({0, 0}, {0, 0});
    StartMoving(p);
    p->Rigidbody()->SetVelocity({1, 0});
    Fixed(1);
    // Shows that there was a direction to lose before the puck is switched off.
    EXPECT_NE(p->LastDirection(), Vector2::zero());
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->LastDirection(), Vector2::zero());
    EXPECT_EQ(p->MotionDelay(), 0.0f);
}

TEST_F(PuckTest, APaddleReportsAtMostOneHitPerTenthOfASecond) {
    GameObject* pg;
    {
        BuildScope scope;
        pg = GameObject::Create("paddle");
        auto* body = pg->AddComponent<Rigidbody2D>();
        // A kinematic body is not pushed by the pucks, so the paddle stays in place for the later
        // hit.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        pg->AddComponent<BoxCollider2D>()->SetSize({0.3f, 2.0f});
        pg->AddComponent<Paddle>();
        for (float x : {-2.5f, 2.5f}) { // walls send the pucks back for a later hit
            GameObject* w = GameObject::Create("wall");
            w->transform().SetPosition({x, 0});
            w->AddComponent<BoxCollider2D>()->SetSize({0.5f, 4.0f});
        }
    }
    int hits = 0;
    pg->GetComponent<Paddle>()->OnPuckCollision.Add([&](Puck*) { ++hits; });
    // Two pucks meet the paddle from both sides in the same step.
    Puck* a = MakePuck({-1, 0}, {10, 0});
    Puck* b = MakePuck({1, 0}, {-10, 0});
    runtime.Step(0.0f);
    a->SetGameMotionActive(true);
    b->SetGameMotionActive(true);
    // Both centres have 0.6 units to go before they touch the paddle's faces, about three steps.
    // The way to a wall and back is 3.2 units or 16 steps, so no second contact falls into these
    // ten.
    Fixed(10);
    EXPECT_EQ(hits, 1);
    ASSERT_TRUE(runtime.RunUntil([&] { return hits == 2; }, 200)) << "hits count again after the filter";
}

TEST_F(PuckTest, AnEndZoneReportsPucksOnly) {
    GameObject* zone;
    {
        BuildScope scope;
        zone = GameObject::Create("zone");
        zone->transform().SetPosition({3, 0});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetSize({1, 10});
        box->SetTrigger(true);
        zone->AddComponent<EndZone>();
    }
    std::vector<Puck*> entered;
    zone->GetComponent<EndZone>()->OnPuckEnter.Add([&](Puck* p) { entered.push_back(p); });
    {
        BuildScope scope; // a plain body that is not a puck
        GameObject* rock = GameObject::Create("rock");
        // The rock lies inside the zone, which covers x 2.5 to 3.5 and y -5 to 5, so it would be
        // reported if the zone did not filter.
        rock->transform().SetPosition({3, 3});
        rock->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        rock->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    }
    Puck* p = MakePuck({0, 0}, {10, 0});
    StartMoving(p);
    p->Rigidbody()->SetVelocity({10, 0});
    // Thirty steps are 6 units, enough to go in and out of the zone, so the single report covers
    // the whole crossing.
    Fixed(30);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], p);
}
