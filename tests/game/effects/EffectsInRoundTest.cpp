// Presentation effects in a real round: a hit splashes, scores once and flashes; effects hold while the
// round stands still with a puck in play.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/Puck.h"
#include "game/effects/MultiColoredParticles.h"
#include "game/effects/PooledFX.h"
#include "game/effects/PuckHitLightFlash.h"
#include "game/effects/PuckSplatCollisionGenerator.h"
#include "game/obstacles/ObstacleRound.h"
#include "persistence/ComfortSettings.h"
#include "prefabs/EffectPrefabs.h"
#include <algorithm>

using namespace Engine;
using namespace Plonkett::Game;
using Plonkett::Game::Effects::PooledFX;
using Plonkett::Game::Effects::PuckSplatCollisionGenerator;

namespace {

// Puts one wall into a real round, sends a puck at it and reads back the points, the pooled burst
// and the wall's flash light. StartWithTarget has to come first, since it sets the pointers the
// other helpers and checks use and lets the pool fill. Serve then places, colours and launches the
// round's puck, and StepUntilPoints or a loop in the test runs the frames up to the hit. The puck
// and the surface have different colours, so a check can tell which of them coloured which part of
// a burst.
const Color SURFACE = Color::FromRGB(0x20E0FF);
const Color PUCK = Color::FromRGB(0xFF3080);

class EffectsInRound : public Testing::ObstacleRoundTest {
protected:
    // These three are null until StartWithTarget has built the round.
    GameObject* target = nullptr;
    PuckSplatCollisionGenerator* splat = nullptr;
    Light2D* flashLight = nullptr;

    /// A round whose only obstacle is an upright Hard wall at x = 0.5, with a light flash.
    void StartWithTarget() {
        StartRound([this](GameObject* parent) {
            target = GameObject::Create("Target", parent);
            target->transform().SetPosition({0.5f, 0, 0});
            // With a width of 0.4 around x = 0.5 the left face stands at x = 0.3, where the burst
            // is expected. The height of 6 reaches from y = -3 to 3, so a puck flying level along
            // y = 0 cannot miss it.
            target->AddComponent<BoxCollider2D>()->SetSize({0.4f, 6.0f});
            splat = target->AddComponent<PuckSplatCollisionGenerator>();
            splat->m_PointsType = CollisionPointsType::Hard;
            splat->m_SoundFX = PuckSplatCollisionGenerator::PuckSplatSound::Drum;
            splat->m_EffectColor = SURFACE;
            Plonkett::Scenes::AddHitFlash(target, SURFACE, 2.0f, 1.5f);
            flashLight = target->GetComponentInChildren<Light2D>(true);
        });
        // The pool makes one copy a frame up to four, so six frames leave it full with two to
        // spare.
        Step(6); // the impact pool fills
    }
    PooledFX* fx() const { return PooledFX::Instance(); }
    const Prefab& impact() const { return fx()->m_PuckImpactEffectTemplate; }
    /// The first impact copy in use, or null.
    GameObject* ShownImpact() const {
        // Copies are children of the pool's own object and are switched on only while in use, so
        // an active child with the impact's name is a burst being shown. The name check passes
        // over copies from other pools.
        for (int i = 0; i < fx()->gameObject()->childCount(); ++i) {
            GameObject* c = fx()->gameObject()->GetChild(i);
            if (c->activeSelf() && c->name() == "PuckImpact") return c;
        }
        return nullptr;
    }
    /// Sends the round's puck from x = -1 straight at the target, play moving.
    Puck* Serve() {
        logic()->SetIsMoving(true);
        Puck* puck = logic()->ActivePucks().front();
        puck->m_MainColor = PUCK;
        puck->ForcePosition({-1.0f, 0.0f, 0.0f});
        // At 10 units a second the 1.3 units from x = -1 to the wall's face take 0.13 s, less than
        // 8 frames at 60 a second, and the puck's own size shortens that further.
        puck->Rigidbody()->SetVelocity({10.0f, 0.0f});
        return puck;
    }
    void StepUntilPoints() {
        // The limit of 30 frames ends the wait when the puck never scores, so that the test fails
        // at its next check instead of hanging.
        for (int i = 0; i < 30 && state()->Points() == 0; ++i)
            Step();
    }
};

} // namespace

TEST_F(EffectsInRound, AHardWallHitSplashesInBothColoursScoresOnceAndFlashes) {
    StartWithTarget();
    ASSERT_NE(fx(), nullptr);
    ASSERT_FALSE(flashLight->enabled()) << "the flash is off until a hit";
    Serve();
    StepUntilPoints();
    ASSERT_EQ(state()->Points(), 20) << "Hard points, once";
    Step(10); // the puck flies back towards the left paddle and hits nothing else yet
    EXPECT_EQ(state()->Points(), 20) << "one contact scores once";
    EXPECT_EQ(state()->PaddleHits, 0);

    EXPECT_EQ(fx()->InUse(impact()), 1);
    GameObject* burst = ShownImpact();
    ASSERT_NE(burst, nullptr);
    const Vector3 at = burst->transform().position();
    // The face is at 0.5 - 0.2 = 0.3. The burst has to sit there and not at the wall's centre.
    EXPECT_NEAR(at.x, 0.3f, 0.05f) << "at the contact on the target's face";
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
    // Turning the local up axis by the burst's rotation gives the direction it emits in. The puck
    // travels along +x, so the expected direction is -x.
    const Vector3 up = burst->transform().rotation() * Vector3{0, 1, 0};
    EXPECT_NEAR(up.x, -1.0f, 1e-3f) << "emits back against the puck's travel";

    auto* colors = burst->GetComponent<Effects::MultiColoredParticles>();
    ASSERT_NE(colors, nullptr);
    // Primary systems take the puck's colour; the secondary ones and the secondary light take the
    // surface's.
    for (ParticleSystem* ps : colors->m_PrimaryColored)
        EXPECT_EQ(ps->main.startColor.color, PUCK);
    for (ParticleSystem* ps : colors->m_SecondaryColored)
        EXPECT_EQ(ps->main.startColor.color, SURFACE);
    EXPECT_EQ(colors->m_SecondaryLight->color(), SURFACE);

    EXPECT_TRUE(flashLight->enabled());
    EXPECT_GT(flashLight->intensity(), 0.0f);
    // The bound is the 1.5 handed to AddHitFlash. At least ten frames have passed since the hit,
    // so the light must be on but already below it.
    EXPECT_LT(flashLight->intensity(), 1.5f) << "fading after the hit";
    Step(40);
    EXPECT_FALSE(flashLight->enabled()) << "off once its curve has run out";
    EXPECT_EQ(flashLight->intensity(), 0.0f);
}

TEST_F(EffectsInRound, WithReducedMotionAHitBurstsGentlerAndLightsNothingUp) {
    StartWithTarget();
    struct Seen {
        int particles = 0;
        float hitLight = 0.0f, burstLight = 0.0f;
    };
    // Plays one hit with the setting on or off and returns the highest values seen over 40 frames.
    // Peaks are kept because particles and lights come and go, so a single sample could miss them.
    // The reset takes back the burst of the hit before, which would otherwise be counted again.
    auto hit = [this](bool reduced) {
        Plonkett::Core::ComfortSettings::SetReduceMotion(reduced);
        logic()->Reset();
        Serve();
        Seen seen;
        for (int i = 0; i < 40; ++i) {
            Step();
            if (GameObject* burst = ShownImpact()) {
                int alive = 0;
                // A burst is made of several particle systems, so their counts are added up before
                // the peak is taken.
                for (ParticleSystem* ps : burst->GetComponentsInChildren<ParticleSystem>())
                    alive += ps->particleCount();
                seen.particles = std::max(seen.particles, alive);
                auto* colors = burst->GetComponent<Effects::MultiColoredParticles>();
                if (colors && colors->m_SecondaryLight && colors->m_SecondaryLight->enabled())
                    seen.burstLight = std::max(seen.burstLight, colors->m_SecondaryLight->intensity());
            }
            if (flashLight->enabled()) seen.hitLight = std::max(seen.hitLight, flashLight->intensity());
        }
        return seen;
    };
    const Seen full = hit(false);
    const Seen gentle = hit(true);
    ASSERT_GT(full.particles, 0);
    EXPECT_GT(full.hitLight, 0.0f);
    EXPECT_GT(full.burstLight, 0.0f);
    EXPECT_GT(gentle.particles, 0) << "the hit still answers";
    EXPECT_LE(gentle.particles, full.particles / 2);
    EXPECT_EQ(gentle.hitLight, 0.0f);
    EXPECT_EQ(gentle.burstLight, 0.0f);
    // A third hit with the setting off shows that the gentler burst did not change the pooled
    // copies for good.
    const Seen again = hit(false);
    EXPECT_EQ(again.particles, full.particles) << "full bursts come back with the setting off";
}

TEST_F(EffectsInRound, EachContactScoresOnceByTheSurfacesPointsType) {
    struct Case {
        CollisionPointsType type;
        int points;
        int paddleHits;
    };
    // Points and paddle hits are separate: Paddle scores the same 20 as Hard but also counts a
    // paddle hit, while None scores nothing and still bursts.
    const Case cases[] = {{CollisionPointsType::None, 0, 0},
                          {CollisionPointsType::Normal, 10, 0},
                          {CollisionPointsType::Hard, 20, 0},
                          {CollisionPointsType::Paddle, 20, 1}};
    StartWithTarget();
    for (const Case& c : cases) {
        // The checks below expect the numbers of a single hit, so points, paddle hits and bursts
        // of the previous case must be gone.
        logic()->Reset();
        splat->m_PointsType = c.type;
        Puck* puck = Serve();
        Step();
        // The bounce is recognised by the sign of the horizontal speed and not by the score,
        // because the None case never scores and StepUntilPoints would only run to its limit.
        for (int i = 0; i < 30 && puck->Rigidbody()->velocity().x > 0.0f; ++i)
            Step();
        ASSERT_LT(puck->Rigidbody()->velocity().x, 0.0f) << "the puck bounced off the target";
        // Ten more frames give a contact that counted twice the time to show up.
        Step(10);
        EXPECT_EQ(state()->Points(), c.points) << static_cast<int>(c.type);
        EXPECT_EQ(state()->PaddleHits, c.paddleHits) << static_cast<int>(c.type);
        EXPECT_EQ(fx()->InUse(impact()), 1) << "a burst whatever the points";
    }
}

TEST_F(EffectsInRound, ABodyThatIsNotAPuckHitsWithoutEffect) {
    StartWithTarget();
    logic()->SetIsMoving(true);
    logic()->ActivePucks().front()->ForcePosition({-6.0f, 3.0f, 0.0f}); // out of the way
    // Play is moving, so the puck is locked as well as moved away; the stone is then the only body
    // that can reach the target.
    logic()->ActivePucks().front()->SetMotionLocked(true);
    GameObject* stone = GameObject::Create("Stone");
    stone->transform().SetPosition({-1.0f, 0, 0});
    auto* body = stone->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    auto* circle = stone->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.25f);
    // A full bounce turns the stone round, and its negative speed later proves that the contact
    // took place.
    circle->SetBounciness(1.0f);
    Step();
    body->SetVelocity({10.0f, 0.0f});
    Step(20);
    ASSERT_LT(body->velocity().x, 0.0f) << "it did hit the target";
    EXPECT_EQ(state()->Points(), 0);
    EXPECT_EQ(fx()->InUse(impact()), 0);
    EXPECT_FALSE(flashLight->enabled());
}

TEST_F(EffectsInRound, EffectsHoldWhileTheRoundStandsStillAndRunOnWhenItMoves) {
    StartWithTarget();
    Serve();
    StepUntilPoints();
    Step(2);
    GameObject* burst = ShownImpact();
    ASSERT_NE(burst, nullptr);
    auto* sparks = burst->GetComponent<ParticleSystem>();
    Light2D* burstLight = burst->GetComponentInChildren<Light2D>(true);
    ASSERT_GT(sparks->particleCount(), 0);

    logic()->SetIsMoving(false); // a puck in play that does not move: nothing animates
    ASSERT_FALSE(logic()->IsAnimating());
    // One frame passes after the stop before the values are read, so the comparison covers only
    // frames in which the round stood still throughout.
    Step();
    const float age = sparks->particles()[0].age;
    const float flash = flashLight->intensity(), glow = burstLight->intensity();
    Step(30);
    EXPECT_EQ(sparks->particles()[0].age, age) << "particles freeze in place";
    EXPECT_EQ(flashLight->intensity(), flash) << "the hit flash holds";
    EXPECT_EQ(burstLight->intensity(), glow) << "the burst's light holds";

    logic()->SetIsMoving(true);
    Step(3);
    // When no particle is left, the effect has run to its end. The value 1.0 then stands in for
    // the age, since there is no first particle to read.
    EXPECT_GT(sparks->particleCount() > 0 ? sparks->particles()[0].age : 1.0f, age);
    EXPECT_LT(flashLight->intensity(), flash);
}

TEST_F(EffectsInRound, ARoundResetTakesEveryEffectBack) {
    StartWithTarget();
    Serve();
    StepUntilPoints();
    ASSERT_EQ(fx()->InUse(impact()), 1);
    logic()->Reset();
    // No frame is stepped in between, so the copies must be back by the time Reset returns.
    EXPECT_EQ(fx()->InUse(impact()), 0);
}
