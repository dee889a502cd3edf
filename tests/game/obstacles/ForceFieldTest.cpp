// The force-field pieces: the vortex's pull and the wind's push along their curves and their pause with
// the round, the flip zone's throw and timings, and the teleporter's landing rules with blocked exits
// and with the puck's art and light.
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SoftBodySprite.h"
#include "game/Puck.h"
#include "game/obstacles/ObstacleRound.h"
#include "game/obstacles/VelocityFlip.h"
#include "game/obstacles/utils/TeleporterCollider.h"
#include "game/obstacles/utils/Vortex.h"
#include "game/obstacles/utils/WindTunnel.h"
#include "levels/LevelDark.h"
#include <cmath>

using namespace Engine;
using namespace Plonkett::Game;
using namespace Plonkett::Game::Obstacles;
using namespace Plonkett::Game::Obstacles::Utils;

namespace {

class ForceFieldTest : public Testing::ObstacleRoundTest {
protected:
    void Start(std::function<void(GameObject*)> build) { StartWithPieces(std::move(build)); }
    // Needs at least one puck in play, so it must not be called after ClearPucks has emptied the
    // list.
    Puck* puck() const { return logic()->ActivePucks().front(); }
};

// Wires the trigger circle into the vortex by hand, as no prefab does it here. The maximum force
// of 10 lets a test read the expected pull as ten times the curve's factor.
Vortex* MakeVortex(GameObject* parent, float radius) {
    GameObject* g = GameObject::Create("Vortex", parent);
    auto* area = g->AddComponent<CircleCollider2D>();
    area->SetRadius(radius);
    area->SetTrigger(true);
    auto* v = g->AddComponent<Vortex>();
    v->m_CircleCollider = area;
    v->m_MaxForce = 10.0f;
    return v;
}

TEST_F(ForceFieldTest, TheVortexPullsTowardsItsCentreAlongItsCurveBySquaredRelativeDistance) {
    Vortex* vortex = nullptr;
    Start([&vortex](GameObject* parent) { vortex = MakeVortex(parent, 2.0f); });
    vortex->transform().SetPosition({1, 1, 0});
    struct Case {
        Vector2 at;
        float factor;
    };
    // f(t) = 1 - 0.8 (3t^2 - 2t^3) with t = d^2 / r^2, held at 0.2 beyond the rim.
    const Case cases[] = {{{2, 1}, 0.875f}, {{1, -0.4142f}, 0.6f}, {{3, 1}, 0.2f}, {{1, 5}, 0.2f}};
    // For the point (2, 1) the distance is 1 and the radius 2, so t = 0.25, the bracket is 0.1875
    // - 0.03125 = 0.15625 and the factor 1 - 0.125 = 0.875. The second point has d^2 = 2, so t =
    // 0.5 and the factor is 0.6. The last one lies 4 away, where t would be 4, and shows that the
    // curve is held at its end value.
    for (const Case& c : cases) {
        const Vector2 f = vortex->ForceAt(c.at);
        EXPECT_NEAR(f.magnitude(), 10.0f * c.factor, 1e-3f) << c.at.x << "," << c.at.y;
        // The force's share along the unit vector to the centre equals its full length only if it
        // points exactly there; a sideways or outward pull would give less.
        const Vector2 toCentre = Vector2{1.0f - c.at.x, 1.0f - c.at.y}.normalized();
        EXPECT_NEAR(f.x * toCentre.x + f.y * toCentre.y, f.magnitude(), 1e-3f) << "points at the centre";
    }
    // At the centre there is no direction to normalize, so the result has to be a plain zero
    // vector.
    EXPECT_EQ(vortex->ForceAt({1, 1}), Vector2::zero()) << "no pull at the centre itself";
}

TEST_F(ForceFieldTest, FieldsPushBodiesInTheirAreaOnlyWhileTheRoundAnimates) {
    Vortex* vortex = nullptr;
    Rigidbody2D* ball = nullptr;
    Start([&](GameObject* parent) {
        vortex = MakeVortex(parent, 2.0f);
        vortex->transform().SetPosition({-3, 0, 0});
        GameObject* b = GameObject::Create("Ball", parent);
        // The ball lies 1 to the right of the vortex's centre, well inside its radius of 2, and
        // has no gravity, so a change in its velocity comes from the field.
        b->transform().SetPosition({-2, 0, 0});
        ball = b->AddComponent<Rigidbody2D>();
        ball->SetGravityScale(0.0f);
        b->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    });
    ASSERT_FALSE(logic()->IsAnimating()) << "a puck at rest: play stands still";
    Step(); // a push queued before the round's first puck came is spent
    // The velocity is cleared after that one step, so the ten frames that follow start from zero
    // and would show even a small push.
    ball->SetVelocity(Vector2::zero());
    Step(10);
    EXPECT_EQ(ball->velocity(), Vector2::zero());
    // With no puck left in play the round animates, and the same ten frames now have to move the
    // ball.
    ClearPucks();
    Step(10);
    EXPECT_LT(ball->velocity().x, -0.5f) << "pulled towards the centre on the left";
    EXPECT_NEAR(ball->velocity().y, 0.0f, 1e-3f);
}

TEST_F(ForceFieldTest, TheWindPushesAlongTheTunnelsUpFadingWithHeight) {
    WindTunnel* tunnel = nullptr;
    Start([&tunnel](GameObject* parent) {
        GameObject* g = GameObject::Create("Tunnel", parent);
        g->transform().SetPosition({0, -2, 0});
        // Turning by -90 degrees about z takes the local up axis (0, 1) to world (1, 0), so the
        // height along the tunnel is read from world x, starting at the tunnel's own position.
        g->transform().SetLocalEulerAngles({0, 0, -90}); // blowing to the right
        auto* box = g->AddComponent<BoxCollider2D>();
        box->SetSize({1, 4});
        box->SetTrigger(true);
        tunnel = g->AddComponent<WindTunnel>();
        tunnel->m_BoxCollider = box;
        tunnel->m_MaxForce = 5.0f;
    });
    struct Case {
        Vector2 at;
        float factor;
    };
    // The box is 4 high. At x = 2, half of that, the factor is 0.6, and at x = 4, the full height,
    // it has fallen to 0.2 and stays there. Behind the tunnel's position, at x = -1, the push is
    // at full strength, and a step sideways to y = -1.5 does not weaken it.
    const Case cases[] = {
        {{2, -2}, 0.6f}, {{-1, -2}, 1.0f}, {{0, -1.5f}, 1.0f}, {{4, -2}, 0.2f}, {{9, -2}, 0.2f}};
    for (const Case& c : cases) {
        const Vector2 f = tunnel->ForceAt(c.at);
        EXPECT_NEAR(f.x, 5.0f * c.factor, 1e-3f) << c.at.x;
        EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    }
}

/// The flip zone with its trigger callback reachable, standing in for the puck running into it.
class TouchableFlip : public VelocityFlip {
public:
    using VelocityFlip::OnTriggerEnter2D;
};

class FlipTest : public ForceFieldTest {
protected:
    TouchableFlip* flip = nullptr;
    GameObject* colliders = nullptr;
    // Init is called by hand because the flip is driven directly and not by the sequencer. The
    // round must be set moving, as the flip's entry and exit clocks stand still otherwise.
    void StartFlip() {
        Start([this](GameObject* parent) {
            GameObject* g = GameObject::Create("Flip", parent);
            colliders = GameObject::Create("Colliders", g);
            flip = g->AddComponent<TouchableFlip>();
            flip->m_ColliderContainer = colliders;
        });
        flip->Init();
        logic()->SetIsMoving(true);
    }
};

TEST_F(FlipTest, ItThrowsThePuckBackVerticallyAndScoresEachFlip) {
    StartFlip();
    struct Case {
        float y;
        Vector2 v;
        bool up;
    };
    // In each case the puck comes in with the opposite vertical direction to the one expected
    // afterwards: down at y -2 goes up, up at y 0.5 and y 2 goes down.
    const Case cases[] = {
        {-2.0f, {0.5f, -0.8f}, true}, {0.5f, {0.2f, 0.95f}, false}, {2.0f, {0.9f, 0.1f}, false}};
    int points = state()->Points();
    for (const Case& c : cases)
        for (int draw = 0; draw < 20; ++draw) {
            // Position and velocity are set again for each draw, because the flip before has
            // changed the velocity. Twenty draws per case check that the vertical sign holds each
            // time; its size is left open.
            puck()->ForcePosition({0, c.y, 0});
            puck()->Rigidbody()->SetVelocity(c.v * 10.0f);
            flip->OnTriggerEnter2D(puck()->Collider());
            const Vector2 out = puck()->Rigidbody()->velocity();
            EXPECT_EQ(out.y > 0.0f, c.up) << "at y " << c.y;
            // The x kept is that of the unit direction, not of the tenfold velocity set above: for
            // (0.5, -0.8), of length 0.943, the result is 0.53 and not 5.3.
            EXPECT_NEAR(out.x, c.v.normalized().x, 1e-4f) << "the horizontal part is kept";
            EXPECT_EQ(state()->Points(), points + 10);
            points = state()->Points();
        }
}

TEST_F(FlipTest, ItFadesInForHalfASecondOfMovingTimeAndAnEarlyExitNeverSwitchesItsTriggersOn) {
    StartFlip();
    flip->EnterObstacle();
    runtime.Step(0.25f);
    EXPECT_EQ(flip->ObstacleState(), GameObstacleState::Entering);
    logic()->SetIsMoving(false);
    // With the 0.25 s already run, these 0.5 s would complete the half-second entry if standing
    // time counted.
    runtime.Step(0.5f);
    EXPECT_EQ(flip->ObstacleState(), GameObstacleState::Entering) << "its clock stands with the round";
    logic()->SetIsMoving(true);
    runtime.Step(0.05f);
    flip->ExitObstacle(); // 0.3 s into its entry
    EXPECT_FALSE(colliders->activeSelf());
    // The broken-off entry would have ended 0.2 s into these 0.9 s, so colliders that are still
    // off show that it was really dropped. The exit takes 1 s: at 0.9 s it is still running, and
    // 0.15 s later it is over.
    for (int i = 0; i < 9; ++i)
        runtime.Step(0.1f);
    EXPECT_FALSE(colliders->activeSelf());
    EXPECT_EQ(flip->ObstacleState(), GameObstacleState::Exiting);
    runtime.Step(0.15f);
    EXPECT_EQ(flip->ObstacleState(), GameObstacleState::Disabled);
    flip->EnterObstacle();
    // A new entry starts its clock from zero and is complete after 0.6 s, which also shows that
    // the early exit left nothing behind that blocks the triggers.
    for (int i = 0; i < 6; ++i)
        runtime.Step(0.1f);
    EXPECT_EQ(flip->ObstacleState(), GameObstacleState::Active);
    EXPECT_TRUE(colliders->activeSelf());
}

class TeleportTest : public ForceFieldTest {
protected:
    TeleporterCollider* teleporter = nullptr;
    /// A teleporter at (-3, 0) with exits at the given world positions; with `litPuck` the round plays
    /// the dark level's puck, which carries its light.
    void StartTeleporter(std::vector<Vector2> exits, bool litPuck = false) {
        Start([this, exits, litPuck](GameObject* parent) {
            if (litPuck)
                parent->parent()->GetComponent<GameLevel>()->m_PuckTemplate = Plonkett::Scenes::DarkLitPuck();
            GameObject* g = GameObject::Create("Teleporter", parent);
            g->transform().SetPosition({-3, 0, 0});
            teleporter = g->AddComponent<TeleporterCollider>();
            for (Vector2 e : exits) {
                GameObject* d = GameObject::Create("Exit", parent);
                d->transform().SetPosition({e.x, e.y, 0});
                teleporter->Destinations.push_back(d);
            }
        });
        Step(); // the level's colliders are in the world
        // The puck is put 0.3 to the left of the teleporter; the tests look for this same offset
        // at the exit.
        puck()->ForcePosition({-3.3f, 0, 0});
    }
};

TEST_F(TeleportTest, ThePuckLandsAtTheSameOffsetFromTheExitAndIsLockedForAMoment) {
    StartTeleporter({{2, 1}});
    teleporter->m_TeleportDelay = 0.5f;
    ASSERT_TRUE(teleporter->Teleport(puck()));
    // The exit at x = 2 plus the offset of -0.3 gives 1.7, and y stays at the exit's 1.
    EXPECT_NEAR(puck()->transform().position().x, 1.7f, 1e-4f);
    EXPECT_NEAR(puck()->transform().position().y, 1.0f, 1e-4f);
    // The lock of 1.2 is longer than the motion delay of 0.5.
    EXPECT_FLOAT_EQ(puck()->TeleportLock, 1.2f);
    EXPECT_FLOAT_EQ(puck()->MotionDelay(), 0.5f);
    EXPECT_FALSE(teleporter->Teleport(puck())) << "locked: it does not go round again";
}

TEST_F(TeleportTest, AnExitInAWallAPaddleOrAnEndZoneIsPassedOverForAFreeOne) {
    // In the top wall, on the right paddle, in the right end zone, free.
    StartTeleporter({{0.3f, 4.9f}, {8.3f, 0}, {9.8f, 0}, {-1, -2}});
    // Three of the four exits are blocked, so each of the twenty tries has to end at the free one,
    // (-1, -2), shifted by -0.3 to x = -1.3. One try could hit it by luck.
    for (int i = 0; i < 20; ++i) {
        puck()->ForcePosition({-3.3f, 0, 0});
        // Without clearing the lock the second try would be refused, as a teleport leaves it above
        // zero.
        puck()->TeleportLock = 0.0f;
        ASSERT_TRUE(teleporter->Teleport(puck()));
        EXPECT_NEAR(puck()->transform().position().x, -1.3f, 1e-4f);
        EXPECT_NEAR(puck()->transform().position().y, -2.0f, 1e-4f);
    }
}

TEST_F(TeleportTest, ThePucksArtAndItsLightLandWithItInTheSameFrame) {
    StartTeleporter({{5, 2}}, true);
    Step(10); // the art has settled on the puck
    ASSERT_TRUE(teleporter->Teleport(puck()));
    // One frame only: art that needed several frames to catch up would fail the distance check
    // below.
    Step();
    auto* art = puck()->GetComponentInChildren<SoftBodySprite>();
    auto* light = puck()->GetComponentInChildren<Light2D>();
    ASSERT_TRUE(art && light);
    // The soft body is made of separate points, so their average stands for the place of the art.
    Vector2 centre;
    for (const SoftBodySprite::ReferencePoint& p : art->referencePoints())
        centre += p.position;
    centre /= static_cast<float>(art->referencePoints().size());
    const Vector2 at = puck()->transform().position();
    EXPECT_LT(Vector2::Distance(centre, at), 0.05f)
        << "the art stayed behind at " << centre.x << ", " << centre.y;
    // The light leans at most (0.75, 0.53) off the puck towards the nearer edges.
    EXPECT_LT(Vector2::Distance(Vector2(light->transform().position()), centre), 0.95f);
    // The puck lands at (4.7, 2), about 8.2 from where it started, so art that had stayed near the
    // old place could not pass.
    EXPECT_GT(Vector2::Distance(centre, {-3.3f, 0}), 7.0f);
}

TEST_F(TeleportTest, WithEveryExitBlockedThePuckFliesOnUnmoved) {
    StartTeleporter({{0.3f, 4.9f}, {9.8f, 0}});
    EXPECT_FALSE(teleporter->Teleport(puck()));
    EXPECT_NEAR(puck()->transform().position().x, -3.3f, 1e-4f);
    // A refused teleport sets no lock, so the puck is free to be teleported later.
    EXPECT_FLOAT_EQ(puck()->TeleportLock, 0.0f);
}

} // namespace
