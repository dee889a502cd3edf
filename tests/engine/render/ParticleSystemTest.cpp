/*
 * Runs particle systems frame by frame and checks how many particles live, where they are and what
 * play state is reported. Burst makes a one-shot system; a test adjusts its settings and then
 * calls Step, whose first frame emits the burst. A step is a sixtieth of a second, so frames over
 * 60 give the time passed. The colour and shape tests read values without stepping. Time scale,
 * burst scale and the random sequence are set through static calls, and the tests that change the
 * two scales put them back to 1.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "support/EngineFixture.h"
#include <vector>

using namespace Engine;

namespace {

class Particles : public Testing::EngineTest {
protected:
    /// A one-shot: `count` particles in one burst at the start, living `lifetime` seconds, no rate.
    ParticleSystem* Burst(const char* name, int count, float lifetime, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        // The system counts as playing as soon as it is added, before the settings below are
        // written. They still apply because the burst comes only with the next Step, so callers
        // may go on changing them until then.
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main.looping = false;
        ps->main.duration = 1.0f;
        ps->main.startLifetime = lifetime;
        ps->main.startSpeed = 1.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {{0.0f, count, count, 1, 0.01f}};
        return ps;
    }
};

} // namespace

TEST_F(Particles, BurstLivesForItsStartLifetimeThenTheSystemStops) {
    ParticleSystem* ps = Burst("fx", 10, 1.0f);
    // Half a second of emission against one second of life leaves a span with live particles but
    // no emission, which tells isEmitting apart from IsAlive and isPlaying.
    ps->main.duration = 0.5f;
    EXPECT_TRUE(ps->isPlaying()) << "play on awake";
    Step();
    EXPECT_EQ(ps->particleCount(), 10);
    Step(58); // 58/60 s old
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isEmitting()) << "a one-shot stops emitting after its duration";
    EXPECT_TRUE(ps->IsAlive()) << "its particles still live";
    EXPECT_TRUE(ps->isPlaying());
    Step(3); // past one second
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, LoopingSystemRepeatsItsBurstsEveryCycleAndRespectsMaxParticles) {
    ParticleSystem* ps = Burst("fx", 5, 10.0f);
    ps->main.looping = true;
    ps->main.duration = 0.5f;
    // 62 frames reach 1.03 s, just past the third cycle start: 3 x 5 = 15. Particles live 10 s, so
    // none expires meanwhile.
    Step(62); // cycles start at 0, 0.5 and 1.0 s
    EXPECT_EQ(ps->particleCount(), 15);
    // The next cycle starts at 1.5 s, within the 30 frames that follow. It would make 20, but only
    // two more fit under the cap. A full system still counts as emitting.
    ps->main.maxParticles = 17;
    Step(30);
    EXPECT_EQ(ps->particleCount(), 17);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(Particles, RateEmitsPerSecondOfGameTime) {
    ParticleSystem* ps = Burst("fx", 0, 10.0f);
    ps->emission.bursts.clear();
    ps->emission.rateOverTime = 30.0f;
    ps->main.duration = 10.0f;
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(Particles, IsAliveLooksIntoChildrenUnlessToldNot) {
    ParticleSystem* parent = Burst("parent", 0, 1.0f);
    ParticleSystem* child = Burst("child", 4, 2.0f, parent->gameObject());
    Step();
    parent->Stop(false);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)) << "the child's particles still live";
    EXPECT_EQ(child->particleCount(), 4);
    // With true the stop goes down the hierarchy: it is called on the parent, yet the child's
    // particles are gone without a Step.
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(Particles, StopKeepsLiveParticlesUnlessAskedToClear) {
    struct Case {
        ParticleSystem::StopBehavior behavior;
        int countAfterStop;
    };
    for (Case c : {Case{ParticleSystem::StopBehavior::StopEmitting, 6},
                   Case{ParticleSystem::StopBehavior::StopEmittingAndClear, 0}}) {
        ParticleSystem* ps = Burst("fx", 6, 5.0f);
        // A looping system left running would burst again after 1 s, and the 70 frames below cover
        // 1.17 s. Particles live 5 s, so the kept ones cannot run out in that time.
        ps->main.looping = true;
        Step();
        ps->Stop(true, c.behavior);
        EXPECT_FALSE(ps->isEmitting());
        // An explicit Stop ends isPlaying at once, even with six particles alive. A one-shot that
        // merely reaches its duration reports isPlaying until its particles are gone.
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), c.countAfterStop);
        Step(70); // a new cycle would have burst again
        EXPECT_EQ(ps->particleCount(), c.countAfterStop);
        GameObject::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(Particles, TimeScaleZeroAndPauseFreezeParticlesWhereTheyAre) {
    ParticleSystem* ps = Burst("fx", 3, 1.0f);
    Step(10);
    const auto before = ps->particles();
    Time::SetTimeScale(0.0f);
    Step(120);
    ASSERT_EQ(ps->particleCount(), 3) << "no ageing in frozen game time";
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_EQ(ps->particles()[i].age, before[i].age);
    }
    // Time must run again before Pause is tested, or the frozen clock would hide a pause that does
    // nothing.
    Time::SetTimeScale(1.0f);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    Step(120);
    EXPECT_EQ(ps->particles()[0].position, before[0].position);
    ps->Play();
    EXPECT_FALSE(ps->isPaused());
    Step();
    EXPECT_NE(ps->particles()[0].position, before[0].position) << "Play resumes a paused system";
}

TEST_F(Particles, LocalParticlesFollowTheirNodeWorldParticlesStayBehind) {
    ParticleSystem* local = Burst("local", 1, 5.0f);
    ParticleSystem* world = Burst("world", 1, 5.0f);
    world->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    local->main.startSpeed = world->main.startSpeed = 0.0f;
    local->transform().SetPosition({2, 0, 0});
    world->transform().SetPosition({2, 0, 0});
    Step();
    local->transform().SetPosition({-3, 0, 0});
    world->transform().SetPosition({-3, 0, 0});
    // Local positions are relative to the node; world ones stay where they were born.
    EXPECT_NEAR(local->particles()[0].position.x, 0.0f, 1.5f);
    // The node moved five units, from 2 to -3, so a tolerance of 1.5 allows for an offset at birth
    // and still tells the two spaces apart.
    EXPECT_NEAR(world->particles()[0].position.x, 2.0f, 1.5f);
}

TEST_F(Particles, DeactivatingClearsAndReactivatingPlaysAgain) {
    ParticleSystem* ps = Burst("fx", 4, 5.0f);
    Step();
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(ps->particleCount(), 4);
}

// A pooled effect stays switched on long after its burst is over; whatever wakes it again must move.
TEST_F(Particles, AFinishedSystemLeftOnMovesAgainWhenItEmitsOrPlays) {
    ParticleSystem* ps = Burst("fx", 3, 0.1f);
    ps->main.duration = 0.05f;
    Step(20);
    ASSERT_TRUE(ps->isStopped());
    // Emit works on a stopped system and does not replay its burst: the count is 2, not 5.
    ps->Emit(2);
    Step();
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_GT(ps->particles()[0].age, 0.0f) << "emitted particles age";
    Step(20);
    EXPECT_EQ(ps->particleCount(), 0) << "and run out";
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 3) << "a replay bursts again";
    Step(20);
    EXPECT_TRUE(ps->isStopped()) << "and finishes again";
}

TEST_F(Particles, StartColourModesAndColourOverLifetime) {
    const Color a{1, 0, 0, 1}, b{0, 0, 1, 0.5f};
    EXPECT_EQ(MinMaxGradient(a).Evaluate(0.3f, 0.9f), a);
    // The second argument sets the blend between the two colours: at 0.5, red is halfway from 1 to
    // 0 and alpha halfway from 1 to 0.5. The gradient below uses the first argument instead.
    const Color mid = MinMaxGradient::TwoColors(a, b).Evaluate(0.0f, 0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.75f, 1e-5f);
    const Color g = MinMaxGradient::FromGradient(Gradient::Between(a, b)).Evaluate(1.0f, 0.0f);
    EXPECT_EQ(g, b) << "a gradient start colour follows the system's progress";

    // Colour and alpha have their own keys. At 0.25 the colour is halfway to its key at 0.5,
    // giving 0.5, while alpha is a quarter of the way to its key at 1, giving 0.75.
    Gradient threeKeys({{Color::white(), 0.0f}, {Color::black(), 0.5f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    const Color q = threeKeys.Evaluate(0.25f);
    EXPECT_NEAR(q.r, 0.5f, 1e-5f);
    EXPECT_NEAR(q.a, 0.75f, 1e-5f);
    EXPECT_EQ(threeKeys.Evaluate(0.9f).r, 0.0f) << "past the last key the colour holds";
}

TEST_F(Particles, EmitterShapesPlaceAndAimParticles) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 2.0f;
    ps->emission.rateOverTime = 0.0f;
    ps->shape.radius = 1.0f;

    ps->shape.shapeType = ParticleSystem::ShapeType::Circle;
    ps->shape.radiusThickness = 0.0f; // edge only
    ps->Emit(20);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.position.magnitude(), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector2::Dot(p.velocity.normalized(), p.position.normalized()), 1.0f, 1e-4f)
            << "outwards";
    }
    ps->Clear();
    ps->shape.shapeType = ParticleSystem::ShapeType::Cone;
    ps->shape.angle = 30.0f;
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_LE(std::fabs(p.position.x), 1.0f);
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
        // The angle is measured from straight up to either side, so 30 opens a cone 60 degrees
        // wide.
        EXPECT_LE(Vector2::Angle(Vector2::up(), p.velocity), 30.0f + 1e-3f) << "within the cone";
    }
    ps->Clear();
    ps->shape.shapeType = ParticleSystem::ShapeType::Box;
    ps->shape.boxSize = {4, 0.5f};
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_LE(std::fabs(p.position.x), 2.0f);
        EXPECT_LE(std::fabs(p.position.y), 0.25f);
        EXPECT_EQ(p.velocity, (Vector2{0, 2}));
    }
}

TEST_F(Particles, MakingAndPlayingEffectsLeavesTheGameSequenceAlone) {
    auto draws = [] {
        std::vector<uint32_t> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(Random::NextUInt());
        return out;
    };
    Random::InitState(42);
    const std::vector<uint32_t> alone = draws();
    // The same seed again, so the draws match only if making, playing and stepping the effect take
    // no numbers from the game's generator.
    Random::InitState(42);
    Burst("burst", 8, 0.5f)->Play();
    Step(3);
    EXPECT_EQ(draws(), alone);
}

TEST_F(Particles, TheBurstScaleThinsAndSlowsBurstsButNotTheRate) {
    struct Case {
        int count;
        float countScale, speedScale;
        int expected;
    };
    // A burst keeps at least one particle; a burst of none stays none.
    const Case cases[] = {{10, 1.0f, 1.0f, 10}, {10, 0.4f, 0.6f, 4}, {2, 0.1f, 0.5f, 1}, {0, 0.4f, 0.6f, 0}};
    for (const Case& c : cases) {
        // The scaled count is held to at least 1 unless it was 0: 10 x 0.4 = 4, while 2 x 0.1 =
        // 0.2 becomes 1. Speed has its own factor, such as 2 x 0.6 = 1.2.
        ParticleSystem::SetBurstScale(c.countScale, c.speedScale);
        ParticleSystem* ps = Burst("fx", c.count, 1.0f);
        ps->main.startSpeed = 2.0f;
        Step();
        EXPECT_EQ(ps->particleCount(), c.expected) << c.count << " at " << c.countScale;
        for (const ParticleSystem::Particle& p : ps->particles())
            EXPECT_NEAR(p.velocity.magnitude(), 2.0f * c.speedScale, 1e-4f);
        Object::Destroy(ps->gameObject());
        Step();
    }
    ParticleSystem::SetBurstScale(0.5f, 0.5f);
    GameObject* g = GameObject::Create("rate");
    auto* rate = g->AddComponent<ParticleSystem>();
    rate->main.startSpeed = 2.0f;
    rate->emission.rateOverTime = 60.0f;
    // 30 frames at 60 per second give 30. Were the burst scale of 0.5 applied, there would be 15
    // at speed 1, outside both tolerances.
    Step(30);
    EXPECT_NEAR(rate->particleCount(), 30, 2) << "a steady stream is no burst";
    for (const ParticleSystem::Particle& p : rate->particles())
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
    ParticleSystem::SetBurstScale(1.0f, 1.0f);
}
