// The effect pool on its own: hand-outs, growth and its bound, clearing, the explosion's colours, pose
// and end.
#include "game/effects/PooledFX.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/Puck.h"
#include "game/effects/MultiColoredParticles.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <set>

using namespace Engine;
using Plonkett::Game::Puck;
using Plonkett::Game::Effects::MultiColoredParticles;
using Plonkett::Game::Effects::PooledFX;

namespace {

/// One burst of particles living `lifetime` seconds, all listed as primary, with a primary light.
Prefab Effect(float lifetime) {
    // The lifetime is captured by value because the pool calls this builder later, after Effect
    // has returned.
    return {"Effect", [lifetime](GameObject* parent) {
                GameObject* g = GameObject::Create("Effect", parent);
                auto* ps = g->AddComponent<ParticleSystem>();
                ps->main.looping = false;
                ps->main.duration = 0.1f;
                ps->main.startLifetime = MinMaxCurve{lifetime};
                // With no steady emission, the particles all come from the burst at time 0 and end
                // together after `lifetime` seconds. The explosion test counts on this for the
                // moment its copy is taken back.
                ps->emission.rateOverTime = MinMaxCurve{0.0f};
                ps->emission.bursts = {ParticleSystem::Burst{0.0f, 5, 5, 1, 0.01f}};
                GameObject* child = GameObject::Create("Secondary", g);
                auto* second = child->AddComponent<ParticleSystem>();
                second->main.looping = false;
                // One second of emission plus 0.2 s of life ends this system at about 1.2 s, long
                // before the 6.5 s of the explosion test, so there the root's particles decide the
                // end.
                second->main.duration = 1.0f;
                second->main.startLifetime = MinMaxCurve{0.2f};
                auto* colors = g->AddComponent<MultiColoredParticles>();
                colors->m_PrimaryColored = {ps};
                colors->m_SecondaryColored = {second};
                colors->m_PrimaryLight = g->AddComponent<Light2D>();
                return g;
            }};
}

// Make builds the pool under test and has to run before anything uses fx. Fire takes a copy and
// switches it on, which is what makes it count as in use.
class PooledFXTest : public Testing::EngineTest {
protected:
    Prefab bullet{"Bullet", [](GameObject* parent) { return GameObject::Create("Bullet", parent); }};
    PooledFX* fx = nullptr;

    void Make(Prefab impact, Prefab explosion = {}) {
        GameObject* g = GameObject::Create("PooledFX");
        // The node stays off until both templates are set, so that the pool finds them when it is
        // switched on.
        g->SetActive(false);
        fx = g->AddComponent<PooledFX>();
        fx->m_PuckImpactEffectTemplate = std::move(impact);
        fx->m_PuckExplosionEffectTemplate = std::move(explosion);
        g->SetActive(true);
    }
    /// A switched-on copy of the bullet template.
    GameObject* Fire() {
        GameObject* b = fx->Spawn(bullet);
        // Spawn returns null once the pool is at its bound, and Fire passes that on to the test.
        if (b) b->SetActive(true);
        return b;
    }
};

} // namespace

TEST_F(PooledFXTest, TheImpactPoolHoldsFourCopiesAheadOfPlayMadeOneAFrameAndTheExplosionPoolNone) {
    Make(Effect(0.5f), Effect(3.0f));
    std::vector<std::pair<int, int>> sizes;
    for (int frame = 0; frame < 7; ++frame) {
        // Sizes are read before each step, so entry n shows the pool after n frames: 0 at first, 4
        // after the fourth, and no more from then on. The explosion pool stays at 0 because
        // nothing has asked it for a copy.
        sizes.emplace_back(fx->PoolSize(fx->m_PuckImpactEffectTemplate),
                           fx->PoolSize(fx->m_PuckExplosionEffectTemplate));
        Step();
    }
    EXPECT_EQ(sizes,
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 0}, {4, 0}}));
    EXPECT_EQ(fx->InUse(fx->m_PuckImpactEffectTemplate), 0) << "prepared copies are switched off";
    EXPECT_EQ(fx->gameObject()->childCount(), 4) << "every copy is a child of the pool";
}

// Five bursts at once: four prepared copies and a fifth made on demand, which stays in the pool.
TEST_F(PooledFXTest, APoolGrowsOnDemandAndKeepsWhatItGrew) {
    Make(Effect(0.5f));
    Step(6);
    std::set<GameObject*> shown;
    for (int i = 0; i < 5; ++i) {
        GameObject* copy = fx->Spawn(fx->m_PuckImpactEffectTemplate);
        ASSERT_NE(copy, nullptr) << i;
        // Without this the copy would still count as free and the next Spawn would hand out the
        // same one again, leaving one entry in the set instead of five.
        copy->SetActive(true);
        shown.insert(copy);
    }
    EXPECT_EQ(shown.size(), 5u) << "each hand-out was a copy not in use";
    EXPECT_EQ(fx->PoolSize(fx->m_PuckImpactEffectTemplate), 5);
    fx->Clear();
    EXPECT_EQ(fx->PoolSize(fx->m_PuckImpactEffectTemplate), 5) << "a pool never shrinks";
    // After Clear the five copies are free, so this Spawn must return one of them and not make a
    // sixth.
    EXPECT_TRUE(shown.count(fx->Spawn(fx->m_PuckImpactEffectTemplate)));
}

TEST_F(PooledFXTest, SpawnHandsOutOnlySwitchedOffCopiesAndAtItsBoundNoneWithOneWarning) {
    Make({});
    // The bound is lowered before the first Spawn, so three copies are enough to reach it.
    fx->m_MaxCopiesPerPool = 3;
    GameObject* first = fx->Spawn(bullet);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf()) << "handed out switched off, for the caller to place";
    EXPECT_EQ(fx->Spawn(bullet), first) << "not switched on, so still free";

    first->SetActive(true);
    // The first copy is already on, so the two Fire calls have to make the second and third, which
    // brings the pool to its bound.
    std::set<GameObject*> inFlight{first, Fire(), Fire()};
    EXPECT_EQ(inFlight.size(), 3u) << "each hand-out was a copy not in use";
    // Capturing starts once the pool is full and covers both refusals, so a count of one shows
    // that the second was silent.
    LogCapture log;
    EXPECT_EQ(Fire(), nullptr) << "at its bound the pool hands out nothing";
    EXPECT_EQ(Fire(), nullptr);
    EXPECT_EQ(fx->PoolSize(bullet), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "PooledFX: the pool of Bullet holds 3 copies, all in use; no more "
                                           "are made"),
              1)
        << "logged once, not at every refusal";

    // The set is ordered by address, so this may be any of the three copies. Which one does not
    // matter: the other two stay on, so the next Spawn can only return this one.
    GameObject* second = *std::next(inFlight.begin());
    second->SetActive(false); // a bullet gives itself back by switching off
    EXPECT_EQ(fx->Spawn(bullet), second);
    EXPECT_EQ(fx->PoolSize(bullet), 3);
}

TEST_F(PooledFXTest, ClearSwitchesEveryCopyOfEveryPoolOff) {
    Make(Effect(0.5f), Effect(3.0f));
    Step(6);
    GameObject* puckObject = GameObject::Create("Puck");
    puckObject->AddComponent<Rigidbody2D>();
    auto* puck = puckObject->AddComponent<Puck>();
    fx->ShowPuckExplosion(*puck);
    Fire();
    Fire();
    // One explosion and two bullets make three. This confirms that there is something to clear
    // before the zeros below are checked.
    ASSERT_EQ(fx->InUse(fx->m_PuckExplosionEffectTemplate) + fx->InUse(bullet), 3);
    fx->Clear();
    EXPECT_EQ(fx->InUse(fx->m_PuckExplosionEffectTemplate), 0);
    EXPECT_EQ(fx->InUse(bullet), 0);
    EXPECT_EQ(fx->InUse(fx->m_PuckImpactEffectTemplate), 0);
    EXPECT_EQ(fx->PoolSize(bullet), 2) << "a cleared pool keeps its copies";
}

// Shown for 5 s, then checked once a second while its particles live: 6.5 s particles end at the 7 s check.
TEST_F(PooledFXTest, AnExplosionIsColouredPointedAlongTheTravelAndTakenBackWhenItsParticlesEnd) {
    Make({}, Effect(6.5f));
    GameObject* puckObject = GameObject::Create("Puck");
    puckObject->transform().SetPosition({1.5f, -2.0f, 0});
    auto* body = puckObject->AddComponent<Rigidbody2D>();
    auto* puck = puckObject->AddComponent<Puck>();
    puck->m_MainColor = Color{1.0f, 0.5f, 0.0f, 1.0f};
    Step();
    body->SetVelocity({0.0f, -3.0f});
    fx->ShowPuckExplosion(*puck);

    ASSERT_EQ(fx->InUse(fx->m_PuckExplosionEffectTemplate), 1);
    // The impact template is empty here and prepares no copies, so the explosion is the pool's
    // only child.
    GameObject* copy = fx->gameObject()->GetChild(0);
    EXPECT_EQ(Vector2(copy->transform().position()), (Vector2{1.5f, -2.0f}));
    // The velocity (0, -3) gives atan2(-3, 0) = -90 degrees. Adding 360 and taking the remainder
    // turns that into 270, whichever way the engine reports the angle.
    EXPECT_NEAR(std::fmod(copy->transform().eulerAngles().z + 360.0f, 360.0f), 270.0f, 1e-3f)
        << "turned by atan2 of the downward velocity";
    auto* colors = copy->GetComponent<MultiColoredParticles>();
    EXPECT_EQ(colors->m_PrimaryColored[0]->main.startColor.color, puck->MainColor());
    // An explosion has no surface to take a second colour from, so the secondary particles also
    // get the puck's.
    EXPECT_EQ(colors->m_SecondaryColored[0]->main.startColor.color, puck->MainColor());
    EXPECT_EQ(colors->m_PrimaryLight->color(), puck->MainColor());

    const float frame = 1.0f / 60.0f;
    // About 414 frames lead to 6.9 s. The particles ended at 6.5 s, but the copy stays on because
    // the next check is not due until 7 s.
    Step(static_cast<int>(6.9f / frame));
    EXPECT_TRUE(copy->activeSelf()) << "its particles still lived at the 5 s and 6 s checks";
    // About 12 more frames pass the 7 s mark, where the check finds no living particles.
    Step(static_cast<int>(0.2f / frame));
    EXPECT_FALSE(copy->activeSelf()) << "switched off at the 7 s check";
}

TEST_F(PooledFXTest, ASecondPoolLogsAnErrorAndRemovesItselfWhileTheFirstStays) {
    Make({});
    PooledFX* first = fx;
    LogCapture log;
    GameObject* other = GameObject::Create("Other");
    // The Ref lets the last check ask whether the node still exists, which the raw pointer could
    // not tell.
    Ref<GameObject> node(other);
    other->AddComponent<PooledFX>();
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error, "Only one instance of PooledFX can exist"), 1);
    EXPECT_EQ(PooledFX::Instance(), first);
    EXPECT_EQ(other->GetComponent<PooledFX>(), nullptr);
    EXPECT_NE(node.get(), nullptr) << "its node stays";
}
