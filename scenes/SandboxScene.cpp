/*
 * Builds a scene that puts several engine parts to work at once: a turning sprite whose child disc
 * trails sparks, a soft body crossing from side to side, and a line of rich text. BuildSandbox
 * creates the objects once and sets their fields; after that Spinner works from Update and a
 * routine, and Bouncer from FixedUpdate. The two components share no state, and each moves just
 * the object it sits on.
 */
#include "SandboxScene.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SoftBodySprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include <fmt/format.h>

namespace Plonkett::Scenes {

namespace {

// Turns its object and reports every second of game time, so a run shows the frame loop and routines.
class Spinner : public Engine::Component {
public:
    float m_DegreesPerSecond = 90.0f;
    void Start() override { StartRoutine(Report()); }
    void Update() override { transform().Rotate(m_DegreesPerSecond * Engine::Time::deltaTime()); }

private:
    // Loops without end, but each co_await hands control back to the engine, so frames go on
    // between reports. `second` counts finished waits, so the first line comes after one wait and
    // reads 1.
    Engine::Routine Report() {
        for (int second = 1;; ++second) {
            co_await Engine::WaitForSeconds(1.0f);
            Engine::Log::Info(
                fmt::format("Sandbox: {} s, angle {:.0f}", second, transform().eulerAngles().z));
        }
    }
};

// Carries a soft body across the view and back, so the bounce at each side squashes it.
class Bouncer : public Engine::Component {
public:
    float m_Speed = 4.0f;
    float m_HalfWidth = 6.0f;
    // The sign of m_Speed holds the direction. It flips after the target has passed the limit, so
    // the body can go over by up to one step before it heads back. The step goes through
    // SoftBodySprite, which therefore has to sit on the same object.
    void FixedUpdate() override {
        auto* body = GetComponent<Engine::SoftBodySprite>();
        Engine::Vector2 p = transform().position();
        p.x += m_Speed * Engine::Time::fixedDeltaTime();
        if (std::abs(p.x) > m_HalfWidth) m_Speed = -m_Speed;
        body->MoveTo(p, false);
    }
};

} // namespace

void BuildSandbox(Engine::Scene& scene) {
    Engine::GameObject* cam = Engine::GameObject::Create("Main Camera", scene);
    cam->tag = "MainCamera";
    cam->AddComponent<Engine::Camera>()->m_BackgroundColor = Engine::Color::FromRGB(0x1B2436);

    Engine::GameObject* root = Engine::GameObject::Create("Spinner", scene);
    // Replaces the default of 90, so a full turn takes 8 seconds.
    root->AddComponent<Spinner>()->m_DegreesPerSecond = 45.0f;
    auto* sprite = root->AddComponent<Engine::SpriteRenderer>();
    sprite->m_Shape.shape = Engine::SpriteShape::RoundedBox;
    sprite->m_Shape.size = {3.0f, 3.0f};
    sprite->m_Shape.cornerRadius = 0.6f;
    sprite->m_Color = Engine::Color::FromRGB(0xF2A541);

    // As a child of the spinner the dot circles with it and needs no code of its own. Its inner
    // edge is at 2.5 - 0.4 = 2.1, clear of the square's edge at 1.5.
    Engine::GameObject* dot = Engine::GameObject::Create("Dot", root);
    dot->transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    auto* disc = dot->AddComponent<Engine::SpriteRenderer>();
    disc->m_Shape.shape = Engine::SpriteShape::Circle;
    disc->m_Shape.size = {0.8f, 0.8f};
    disc->m_Color = Engine::Color::FromRGB(0x4CC9F0);
    disc->m_SortingOrder = 1;

    Engine::GameObject* sparks = Engine::GameObject::Create("Sparks", dot);
    auto* ps = sparks->AddComponent<Engine::ParticleSystem>();
    ps->main.startLifetime = Engine::MinMaxCurve::Between(0.4f, 0.9f);
    ps->main.startSpeed = Engine::MinMaxCurve::Between(1.0f, 3.0f);
    ps->main.startSize = Engine::MinMaxCurve::Between(0.1f, 0.25f);
    ps->main.startColor =
        Engine::MinMaxGradient::TwoColors(Engine::Color::white(), Engine::Color::FromRGB(0x4CC9F0));
    // Sparks already emitted stay where they were born instead of turning with the dot, which is
    // what makes the trail.
    ps->main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
    ps->shape.shapeType = Engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 0.4f;
    ps->emission.rateOverTime = 60.0f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color =
        Engine::Gradient::Between(Engine::Color::white(), Engine::Color::white().WithAlpha(0.0f));
    ps->m_SortingOrder = 2;

    Engine::GameObject* jelly = Engine::GameObject::Create("Jelly", scene);
    // From x = -5 at speed 4 the first turn comes after about 11 / 4 = 2.75 s, and later crossings
    // of 12 units take about 3 s.
    jelly->transform().SetLocalPosition({-5.0f, -1.5f, 0.0f});
    auto* body = jelly->AddComponent<Engine::SoftBodySprite>();
    body->m_Radius = 0.6f;
    body->m_Color = Engine::Color::FromRGB(0xF72585);
    jelly->AddComponent<Bouncer>();

    Engine::GameObject* title = Engine::GameObject::Create("Title", scene);
    title->transform().SetLocalPosition({0.0f, -3.8f, 0.0f});
    auto* label = title->AddComponent<Engine::Label>();
    label->m_FontSize = 0.6f;
    label->m_Size = {8.0f, 0.0f};
    label->SetText("Sandbox: <color=#F2A541>sprites</color>, <b>particles</b> and <size=0.4>text</size>");
}

} // namespace Plonkett::Scenes
