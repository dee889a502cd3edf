// The small presentation components on their own, outside a round.
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SoftBodySprite.h"
#include "game/effects/DarkPuckLightCompensation.h"
#include "game/effects/JellyCameraFollow.h"
#include "game/effects/JellyFollow.h"
#include "game/effects/LightFlashCurve.h"
#include "game/effects/ParticleStartColorFader.h"
#include "game/effects/ParticlesGameStateFollower.h"
#include "game/effects/RotatingBumperClick.h"
#include "support/EngineFixture.h"
#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// Runs small presentation components by themselves and reads their effect from the particle
// systems, lights and transforms they drive. Add keeps the object switched off while it creates a
// component and fills its fields, so the component is not switched on with half its settings. The
// tests then write a field or move an object, step frames and compare. No round is started here,
// so components that follow the state of a round show how they behave without one.
class EffectComponents : public Testing::EngineTest {};

/// Adds a component of type T to a switched-off object, lets `setup` fill it, then switches it on.
template <typename T, typename F> T* Add(GameObject* g, F&& setup) {
    // Remembered so that an object that was already off stays off afterwards.
    const bool was = g->activeSelf();
    g->SetActive(false);
    T* c = g->AddComponent<T>();
    setup(*c);
    g->SetActive(was);
    return c;
}

} // namespace

TEST_F(EffectComponents, TheFaderScalesEveryStartAlphaKeepingHueAndClampsItsRatio) {
    GameObject* g = GameObject::Create("Fx");
    auto* own = g->AddComponent<ParticleSystem>();
    // The colour is set before the fader is added, because the fader scales from the colours it
    // finds when it starts.
    own->main.startColor = MinMaxGradient{Color{1.0f, 0.5f, 0.2f, 0.8f}};
    GameObject* child = GameObject::Create("Off", g);
    auto* off = child->AddComponent<ParticleSystem>();
    off->main.startColor = MinMaxGradient::TwoColors(Color{0, 1, 0, 1}, Color{0, 0, 1, 0.5f});
    child->SetActive(false); // switched-off systems are faded too
    // At ratio 0.5 the single colour's alpha goes from 0.8 to 0.4, and the two-colour pair goes
    // from 1 and 0.5 to 0.5 and 0.25.
    auto* fader = Add<Plonkett::Misc::ParticleStartColorFader>(g, [](auto& f) { f.m_Ratio = 0.5f; });
    Step(2);
    EXPECT_EQ(own->main.startColor.color, (Color{1.0f, 0.5f, 0.2f, 0.4f}));
    EXPECT_EQ(off->main.startColor.colorMin, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(off->main.startColor.colorMax, (Color{0, 0, 1, 0.25f}));
    EXPECT_EQ(off->main.startColor.mode, MinMaxGradient::Mode::TwoColors) << "the mode is kept";

    // The ratio is held at 1, so alpha returns to 0.8 at once, with no step between. Scaling the
    // already faded 0.4 would have left it at 0.4.
    fader->SetRatio(1.7f);
    EXPECT_EQ(fader->Ratio(), 1.0f);
    EXPECT_EQ(own->main.startColor.color, (Color{1.0f, 0.5f, 0.2f, 0.8f})) << "the colours of the start";

    // Writing the field goes round SetRatio and its clamp, so the fader has to notice the change
    // in its own update: 0.8 * 0.25 = 0.2 after one step.
    fader->m_Ratio = 0.25f; // as an animation writes it
    Step();
    EXPECT_FLOAT_EQ(own->main.startColor.color.a, 0.2f);
}

TEST_F(EffectComponents, AFaderStartingAtRatioZeroLeavesTheColoursUntilTheRatioChanges) {
    GameObject* g = GameObject::Create("Fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.startColor = MinMaxGradient{Color{1, 1, 1, 0.6f}};
    // A starting ratio of 0 is not applied: alpha stays at 0.6 instead of going to 0. The first
    // change, to 0.5, then scales the starting value to 0.3.
    auto* fader = Add<Plonkett::Misc::ParticleStartColorFader>(g, [](auto& f) { f.m_Ratio = 0.0f; });
    Step(3);
    EXPECT_FLOAT_EQ(ps->main.startColor.color.a, 0.6f);
    fader->m_Ratio = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(ps->main.startColor.color.a, 0.3f);
}

TEST_F(EffectComponents, TheDarkLevelLightLeansTowardsTheNearestEdge) {
    struct Case {
        Vector2 at;
        Vector2 light;
    };
    // Along x the light shifts by 0.15 a unit and stops at 0.75: 2.5 gives 0.375, while 5 and 9
    // both give 0.75. Along y a puck at 3.8 gives 0.53 and one at half that height gives half,
    // 0.265. The sign follows the side the puck is on.
    const Case cases[] = {
        {{5.0f, 0.0f}, {0.75f, 0.0f}},    {{9.0f, 0.0f}, {0.75f, 0.0f}},   {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{-2.5f, 0.0f}, {-0.375f, 0.0f}}, {{0.0f, -3.8f}, {0.0f, -0.53f}}, {{-6.0f, 1.9f}, {-0.75f, 0.265f}},
    };
    GameObject* puck = GameObject::Create("Puck");
    GameObject* light = GameObject::Create("Light", puck);
    light->transform().SetLocalPosition({0, 0, -2.0f});
    Add<Plonkett::Game::DarkPuckLightCompensation>(puck, [light](auto& c) { c.LightToOffset = light; });
    for (const Case& c : cases) {
        puck->transform().SetPosition({c.at.x, c.at.y, 0});
        Step();
        const Vector3 local = light->transform().localPosition();
        EXPECT_NEAR(local.x, c.light.x, 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(local.y, c.light.y, 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_EQ(local.z, -2.0f) << "z is kept";
    }
}

// Without a sound set, the angle it remembers shows each click.
TEST_F(EffectComponents, ABumperTurningThreeDegreesAFrameClicksEverySecondFrame) {
    GameObject* g = GameObject::Create("Bumper");
    auto* click = g->AddComponent<Plonkett::Game::Effects::RotatingBumperClick>();
    Step();
    std::vector<float> clickedAt;
    for (int frame = 1; frame <= 8; ++frame) {
        // A turn of 3 degrees since the last click is too little and 6 is enough. The angle is
        // remembered at the click, so after 6 the next one comes at 12, not at 9.
        g->transform().SetLocalEulerAngles({0, 0, 3.0f * static_cast<float>(frame)});
        const float before = click->lastRotation();
        Step();
        // Rounded because the angles are floats and the list below is compared exactly.
        if (click->lastRotation() != before) clickedAt.push_back(std::round(click->lastRotation()));
    }
    EXPECT_EQ(clickedAt, (std::vector<float>{6, 12, 18, 24}));
}

TEST_F(EffectComponents, LightFlashCurveRunsFreelyOutsideARoundAndRestartsWhenEnabled) {
    GameObject* g = GameObject::Create("Flash");
    auto* light = g->AddComponent<Light2D>();
    // Set before the flash is added, since the curve's value is multiplied by the intensity the
    // light has at the start.
    light->m_Intensity = 2.0f;
    auto* flash = Add<Plonkett::Game::Effects::LightFlashCurve>(g, [light](auto& f) {
        f.m_Light = light;
        // Falls from 1 to 0 in half a second, so 15 frames of 1/60 s are halfway: 2.0 * 0.5 = 1.0.
        // One frame changes it by about 0.07, which the tolerance of 0.1 covers.
        f.m_Curve = AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f);
    });
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f) << "full at once, from the light's own intensity";
    EXPECT_TRUE(light->enabled());
    Step(15);
    EXPECT_NEAR(light->intensity(), 1.0f, 0.1f);
    Step(20);
    EXPECT_EQ(light->intensity(), 0.0f);
    EXPECT_FALSE(light->enabled()) << "off exactly when the intensity is 0";
    // Another writer turns the light back on after the curve has ended; the next step must
    // overrule both settings.
    light->SetIntensity(1.5f);
    light->SetEnabled(true);
    Step();
    EXPECT_EQ(light->intensity(), 0.0f) << "past its end the curve still rules the light";
    EXPECT_FALSE(light->enabled());
    // Enabling again starts from 2.0 although the light now stands at 0, so the base intensity is
    // the one kept from the first start.
    flash->SetEnabled(false);
    flash->SetEnabled(true);
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f);
}

TEST_F(EffectComponents, WithoutARoundControllerParticlesOfTheFollowerStayPaused) {
    GameObject* g = GameObject::Create("Fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    auto* follower = g->AddComponent<Plonkett::Game::Utils::ParticlesGameStateFollower>();
    Step(3);
    EXPECT_FALSE(follower->moving());
    EXPECT_TRUE(ps->isPaused());
}

// The jelly art is a child of the puck: the puck's own bounce must squash it, and it wobbles back.
TEST_F(EffectComponents, TheJellyOnAPuckSquashesWhenThePuckBouncesAndSettles) {
    GameObject* puck = GameObject::Create("Puck");
    auto* body = puck->AddComponent<Rigidbody2D>();
    // With gravity off the velocity changes only where the test sets it.
    body->SetGravityScale(0.0f);
    GameObject* art = GameObject::Create("Art", puck);
    auto* jelly = art->AddComponent<SoftBodySprite>();
    jelly->m_Radius = 0.25f;
    art->AddComponent<Plonkett::Game::JellyFollow>();
    // The glint has no parent, so it can reach the ring's point only through the follower.
    GameObject* glint = GameObject::Create("Glint");
    Add<JellyCameraFollow>(glint, [jelly](auto& f) { f.m_FollowSprite = jelly; });
    auto deformation = [&] {
        const Vector2 c = art->transform().position();
        float worst = 0.0f;
        // Measures how far the worst point lies from its rest place, the art's centre plus the
        // point's own offset; 0 is a perfectly round ring.
        for (const auto& p : jelly->referencePoints())
            worst = std::max(worst, Vector2::Distance(p.position, c + p.offset));
        return worst;
    };
    Step();
    body->SetVelocity({10.0f, 0.0f});
    // One second of flight at 10 units a second, long enough for the jolt of the sudden start to
    // die away.
    Step(60);
    EXPECT_LT(deformation(), 0.01f) << "steady flight keeps the round shape, with no lag";
    // Reversing the velocity stands in for a bounce, so no wall or contact is needed.
    body->SetVelocity({-10.0f, 0.0f});
    // Looked at after just four frames, while the ring is still out of shape; the 120 frames
    // further down give it time to settle.
    Step(4);
    EXPECT_GT(deformation(), 0.05f) << "the bounce squashes the ring";
    const Vector3 first = jelly->referencePoints().front().node->transform().position();
    EXPECT_EQ(Vector2(glint->transform().position()), Vector2(first)) << "the glint rides the first point";
    Step(120);
    EXPECT_LT(deformation(), 0.01f) << "and it wobbles back";
}
