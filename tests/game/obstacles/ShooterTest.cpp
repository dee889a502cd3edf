// The shooters, built by their prefabs: the turret's capture, spin onto its target and faster shot, its
// held exit and its release when switched off; the ship's aim, fire rate and bullets.
#include "engine/base/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/Puck.h"
#include "game/effects/PooledFX.h"
#include "game/obstacles/ObstacleRound.h"
#include "game/obstacles/utils/SpaceShip.h"
#include "game/obstacles/utils/SpaceShipBullet.h"
#include "game/obstacles/utils/SpinningTurret.h"
#include "prefabs/ShooterPieces.h"
#include <algorithm>
#include <cmath>

using namespace Engine;
using namespace Plonkett::Game;
using namespace Plonkett::Game::Obstacles;
using namespace Plonkett::Game::Obstacles::Utils;
using TurretState = SpinningTurret::SpinningTurretState;

namespace {

// The turret sits on the obstacle parent beside the unused group, not inside it, so these tests
// enter and exit it by hand instead of waiting for a deal.
class TurretTest : public Testing::ObstacleRoundTest {
protected:
    SpinningTurret* turret = nullptr;
    Puck* puck() const { return logic()->ActivePucks().front(); }
    // Wrapped into 0 to 360 degrees, because a spin runs through several turns; compare it with a
    // target wrapped the same way.
    float Barrel() const {
        return Mathf::Repeat(turret->m_RotationTransform->transform().localEulerAngles().z, 360.0f);
    }
    /// An idle turret at (1, 1) in a moving round, its barrel at `barrel` degrees.
    void StartIdle(float barrel) {
        GameObject* g = nullptr;
        // The builder fills g while the level loads inside this call, so g can be read straight
        // after it.
        StartWithPieces([&g](GameObject* parent) {
            g = Plonkett::Scenes::MakeSpinningTurret(parent, "T", {1, 1}, 0.7f);
        });
        turret = g->GetComponent<SpinningTurret>();
        // With a random direction the spin could go either way round, and the angle sum in the
        // first test would not hold.
        turret->m_FlipDirectionRandomly = false;
        turret->Init();
        logic()->SetIsMoving(true);
        turret->EnterObstacle();
        // Half a second of frames for the entrance to finish; the two asserts below stop a test
        // that would start too early.
        Step(30);
        ASSERT_EQ(turret->State(), TurretState::Idle);
        ASSERT_EQ(turret->ObstacleState(), GameObstacleState::Active);
        turret->m_RotationTransform->transform().SetLocalEulerAngles({0, 0, barrel});
        // Two units right of the turret's centre, so that the puck comes in through the test's own
        // CapturePuck call.
        puck()->ForcePosition({3, 1, 0});
    }
    // Returns without stepping when the state is already s. The default limit is 400 frames, about
    // 6.7 s. A failed ASSERT leaves this helper only, and the calling test runs on.
    void StepUntil(TurretState s, int limit = 400) {
        for (int i = 0; i < limit && turret->State() != s; ++i)
            Step();
        ASSERT_EQ(turret->State(), s);
    }
};

TEST_F(TurretTest, ItCatchesSpinsOntoItsTargetAndFiresThePuckFasterAlongTheBarrel) {
    StartIdle(200.0f);
    ASSERT_TRUE(turret->CapturePuck(puck()));
    EXPECT_TRUE(puck()->MotionLocked());
    EXPECT_NEAR(puck()->transform().position().x, 1.0f, 1e-4f);
    // Right after the capture the timer holds the degrees still to turn: 1080 for three turns plus
    // target minus start. With a target of 270, say, it would read 1080 + 70 = 1150, and 1150 -
    // 1080 + 200 gives 270 back.
    const float target = turret->Timer() - 1080.0f + 200.0f;
    EXPECT_NE(std::find(SpinningTurret::sTargetAngles.begin(), SpinningTurret::sTargetAngles.end(), target),
              SpinningTurret::sTargetAngles.end())
        << "3 whole turns plus the way from 200 degrees to " << target;
    // Read after the capture, so the 10 points checked below are those earned between here and the
    // end of the spin.
    const int points = state()->Points();
    StepUntil(TurretState::Spinning);
    StepUntil(TurretState::PostSpinDelay);
    EXPECT_NEAR(Barrel(), Mathf::Repeat(target, 360.0f), 1e-2f) << "the last step stops on the target";
    EXPECT_EQ(state()->Points(), points + 10);
    EXPECT_TRUE(puck()->MotionLocked());
    // 0.25 s is 15 frames; the limit of 20 leaves a little slack but still fails on a clearly
    // longer delay.
    StepUntil(TurretState::Firing, 20); // 0.25 s later
    EXPECT_FALSE(puck()->MotionLocked());
    // The shot starts at the turret's centre, inside its trigger. Ignoring the pair lets the puck
    // fly out without being caught again, and the last check of this test makes sure the pair is
    // restored.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(puck()->Collider(), turret->m_TriggerCollider));
    EXPECT_FALSE(turret->CapturePuck(puck())) << "not caught again while firing";
    Step(2);
    const Vector2 v = puck()->Rigidbody()->velocity();
    const float a = target * Mathf::Deg2Rad;
    EXPECT_NEAR(v.normalized().x, std::cos(a), 1e-2f);
    EXPECT_NEAR(v.normalized().y, std::sin(a), 1e-2f);
    // The bound is 9 % above the puck's own speed: at a Speed of 10 the shot must be faster than
    // 10.9.
    EXPECT_GT(v.magnitude(), puck()->Speed * 1.09f) << "fired with a boost";
    StepUntil(TurretState::Idle, 60);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(puck()->Collider(), turret->m_TriggerCollider));
}

TEST_F(TurretTest, AnExitDuringTheSpinWaitsForTheShotAndTheMouthIsClosedMeanwhile) {
    StartIdle(0.0f);
    ASSERT_TRUE(turret->CapturePuck(puck()));
    StepUntil(TurretState::Spinning);
    turret->ExitObstacle();
    // Two states run side by side: the obstacle state changes to Exiting at once, while the
    // turret's own state stays at Spinning until the shot is done.
    EXPECT_EQ(turret->ObstacleState(), GameObstacleState::Exiting);
    EXPECT_EQ(turret->State(), TurretState::Spinning);
    StepUntil(TurretState::AnimatingOut);
    EXPECT_FALSE(puck()->MotionLocked()) << "fired before it leaves";
    // Ends as soon as the turret switches itself off, after one second at most.
    for (int i = 0; i < 60 && turret->gameObject()->activeSelf(); ++i)
        Step();
    EXPECT_EQ(turret->ObstacleState(), GameObstacleState::Disabled);
    EXPECT_FALSE(turret->gameObject()->activeSelf());
}

TEST_F(TurretTest, SwitchedOffWhileHoldingThePuckItLetsThePuckGoAtOnce) {
    StartIdle(90.0f);
    ASSERT_TRUE(turret->CapturePuck(puck()));
    StepUntil(TurretState::Spinning);
    Step(5);
    turret->gameObject()->SetActive(false);
    // There is no Step after the switch-off, so the release has to happen within SetActive itself.
    // A switched-off turret gets no further frames in which to free the puck.
    EXPECT_FALSE(puck()->MotionLocked());
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(puck()->Collider(), turret->m_TriggerCollider));
}

class ShipTest : public Testing::ObstacleRoundTest {
protected:
    SpaceShip* ship = nullptr;
    void Start() {
        GameObject* g = nullptr;
        StartWithPieces([&g](GameObject* parent) {
            g = Plonkett::Scenes::MakeSpaceShip(parent, "Ship", {0, 0});
            // Set while the level is being built. The tests measure angles and distances from the
            // origin, so the ship must not drift away from it.
            g->GetComponent<SpaceShip>()->m_Bounds = {};
            g->GetComponent<SpaceShip>()->m_BoostPower = 0.0f;
        });
        ship = g->GetComponent<SpaceShip>();
        // Seconds between shots. It has to be set before the off and on below, which restarts the
        // timers: the first wait is one and a half rates, so shots are due at about 1.5, 2.5 and
        // 3.5 s.
        ship->m_FireRate = 1.0f;
        g->SetActive(false);
        g->SetActive(true); // timers restart when it is switched on
        ship->EnterObstacle();
        logic()->SetIsMoving(true);
    }
    Puck* puck() const { return logic()->ActivePucks().front(); }
    /// The switched-on bullets, wherever they live.
    static std::vector<SpaceShipBullet*> LiveBullets() {
        std::vector<SpaceShipBullet*> live;
        // Goes through every loaded scene, since the copies belong to the shared effect pool and
        // not to the ship. Passing false leaves out switched-off bullets, which are idle copies.
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            for (GameObject* root : SceneManager::GetSceneAt(i)->GetRootGameObjects())
                for (SpaceShipBullet* b : root->GetComponentsInChildren<SpaceShipBullet>(false))
                    live.push_back(b);
        return live;
    }
};

TEST_F(ShipTest, ItTurnsTowardsThePuckByItsTurningRate) {
    Start();
    ship->m_RotationMult = 6.0f; // 10 % of the remaining angle per 60th of a second
    // Straight above the ship, so the wanted angle is 90 degrees; the lock keeps the puck, and
    // with it the angle, in place.
    puck()->ForcePosition({0, 3, 0});
    puck()->SetMotionLocked(true);
    const float before = ship->transform().eulerAngles().z;
    Step();
    const float after = ship->transform().eulerAngles().z;
    EXPECT_NEAR(after - before, 9.0f, 0.3f) << "a tenth of the way from 0 to 90 degrees";
    // Each frame leaves 90 % of the remaining angle, so after 120 more frames the 81 degrees left
    // have shrunk to well under a thousandth of a degree.
    Step(120);
    EXPECT_NEAR(ship->transform().eulerAngles().z, 90.0f, 0.5f);
}

TEST_F(ShipTest, ItFiresFirstAfterOneAndAHalfRatesThenOnceEveryRate) {
    Start();
    // On the ship's right, where it already points at 0 degrees, so no turning mixes into the
    // bullet positions.
    puck()->ForcePosition({6, 0, 0});
    puck()->SetMotionLocked(true);
    std::vector<float> shots;
    float clock = 0.0f;
    // Four seconds hold exactly three shots: even with overruns the third comes by about 3.6 s,
    // and a fourth is not due before 4.5 s.
    for (int i = 0; i < 60 * 4; ++i) {
        const float before = ship->ShootTimer();
        Step();
        clock += 1.0f / 60.0f;
        // The timer counts down and is set up again by a shot, so a rise across one step marks the
        // frame of that shot.
        if (ship->ShootTimer() > before) {
            shots.push_back(clock);
            // The newest bullet sits one unit ahead of the nose (the ship faces the puck on its right).
            const std::vector<SpaceShipBullet*> bullets = LiveBullets();
            // Earlier bullets have had a second to fly on, so only the new one can still be left
            // of 1.5.
            auto live = std::find_if(bullets.begin(), bullets.end(),
                                     [](SpaceShipBullet* b) { return b->transform().position().x < 1.5f; });
            ASSERT_NE(live, bullets.end());
            EXPECT_NEAR((*live)->transform().position().x, 1.0f + 7.0f / 60.0f, 0.2f);
        }
    }
    ASSERT_EQ(shots.size(), 3u);
    // Each wait ends in the first frame that passes it, so it may run over by up to a frame.
    const float frame = 1.0f / 60.0f + 1e-3f;
    EXPECT_GE(shots[0], 1.5f - 1e-3f);
    EXPECT_LE(shots[0], 1.5f + frame);
    // Measured from shot to shot, so that the overrun of one wait does not count against the next.
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 1.0f - 1e-3f);
        EXPECT_LE(shots[i] - shots[i - 1], 1.0f + frame);
    }
}

TEST_F(ShipTest, ABulletSwitchesOffOnceTenUnitsFromWhereItAppeared) {
    Start();
    puck()->ForcePosition({0, 3, 0});
    puck()->SetMotionLocked(true);
    SpaceShipBullet* bullet = ship->SpawnBullet();
    ASSERT_NE(bullet, nullptr);
    // Placed before it is switched on, because its range counts from where it appears. From x = -4
    // it ends near x = 6, well below the ship and the locked puck.
    bullet->transform().SetPosition({-4, -3.5f, 0}); // flies right along an open lane
    bullet->gameObject()->SetActive(true);
    bullet->m_Speed = 6.0f;
    int frames = 0;
    while (bullet->gameObject()->activeSelf() && frames < 400) {
        Step();
        ++frames;
    }
    // Ten units at 6 units per second take 1.67 s, or 100 frames; the tolerance is three frames
    // either way.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 10.0f / 6.0f, 0.05f);
    EXPECT_EQ(ship->SpawnBullet(), bullet) << "the pool hands it out again";
}

TEST_F(ShipTest, ItsBulletsAreSharedEffectCopiesThatARoundResetTakesBack) {
    Start();
    puck()->ForcePosition({0, 3, 0});
    puck()->SetMotionLocked(true);
    for (float y : {-3.5f, -3.0f}) { // two shots along open lanes
        SpaceShipBullet* b = ship->SpawnBullet();
        ASSERT_NE(b, nullptr);
        b->transform().SetPosition({-4, y, 0});
        b->gameObject()->SetActive(true);
    }
    // Far less than the 1.5 s before the ship's first own shot, so the two bullets above are the
    // only ones in flight.
    Step(5);
    const std::vector<SpaceShipBullet*> flying = LiveBullets();
    ASSERT_EQ(flying.size(), 2u);
    auto* fx = Plonkett::Game::Effects::PooledFX::Instance();
    ASSERT_NE(fx, nullptr);
    for (SpaceShipBullet* b : flying)
        EXPECT_EQ(b->gameObject()->parent(), fx->gameObject()) << "a copy of the shared pool";
    EXPECT_EQ(fx->InUse(ship->m_BulletTemplate), 2);
    logic()->Reset();
    EXPECT_TRUE(LiveBullets().empty()) << "no bullet waits on the next waiting screen";
    // The reset switches the copies off without destroying them, so the pool keeps its size.
    EXPECT_EQ(fx->PoolSize(ship->m_BulletTemplate), 2) << "the copies stay for the next shots";
}

} // namespace
