/*
 * Supplies the small building blocks from which screens and dialogs are put together: full-size
 * layers, localized captions, buttons bound to named handlers, fireworks and animation clips.
 * Captions start empty and get their text through a LocalizedLabel component, which Localize
 * attaches. Clips are made and named first and then given to Animate, which turns each one into a
 * controller state of the same name. Animations and fireworks run on unscaled time, so they go on
 * while the game's time scale is zero.
 */
#include "prefabs/FlowKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "localization/ui/LocalizedLabel.h"
#include "ui/MenuStyle.h"
#include <memory>

namespace Plonkett::Scenes::FlowKit {

using namespace Engine;
using Plonkett::UI::MenuStyle;

// A single lookup that returns plain text tied to no label. For text bound to a label, use
// Localize.
std::string Text(const char* path) {
    return Halverd::Localization::Localization::Get(path);
}

GameObject* Layer(GameObject* parent, const char* name) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform::Of(g)->Stretch();
    return g;
}

// Adds a component on each call, so call it once per label; a second call would leave two
// components writing to the same label.
void Localize(Label* label, const char* path) {
    auto* localized = label->gameObject()->AddComponent<Ostrel::UI::LocalizedLabel>();
    localized->m_LocalizedString = path;
    localized->m_Label = label;
}

Label* Caption(GameObject* parent, const char* name, const char* path, Vector2 at, Vector2 size,
               float fontSize, Color color) {
    Label* label = MenuStyle::Text(parent, name, "", at, size, fontSize, color);
    Localize(label, path);
    return label;
}

Button* HandlerButton(GameObject* parent, const char* name, const char* captionPath, Vector2 at, Vector2 size,
                      Color color, GameObject* target, const char* handler) {
    Button* button = MenuStyle::MakeButton(parent, name, "", at, size, color);
    // A button without a label is left without a caption but still gets its handler. The face's
    // brightness is a weighted sum of its channels: white gives 1.0 and full cyan 0.701, both
    // above 0.6, so they get the dark text, while pure red at 0.299 keeps the default.
    if (Label* caption = button->gameObject()->GetComponentInChildren<Label>(true)) {
        Localize(caption, captionPath);
        // Light faces carry dark text.
        if (0.299f * color.r + 0.587f * color.g + 0.114f * color.b > 0.6f)
            caption->SetColor(MenuStyle::Background());
    }
    button->AddHandlerBinding(target, handler);
    return button;
}

ParticleSystem* Fireworks(GameObject* parent, const char* name, Vector2 at, std::vector<Color> colours,
                          bool looping, int sortingLayer) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {10.0f, 10.0f});
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = 1.6f;
    ps->main.looping = looping;
    // A looping show starts by itself, while a single one stays idle until it is told to play.
    ps->main.playOnAwake = looping;
    ps->main.startLifetime = MinMaxCurve::Between(0.8f, 1.5f);
    ps->main.startSpeed = MinMaxCurve::Between(260.0f, 620.0f);
    ps->main.startSize = MinMaxCurve::Between(10.0f, 22.0f);
    // Only the first and last colours are used, so any between them are ignored. A single colour
    // is set just below, and an empty list keeps the default gradient.
    ps->main.startColor =
        colours.size() >= 2 ? MinMaxGradient::TwoColors(colours.front(), colours.back()) : MinMaxGradient{};
    if (colours.size() == 1) ps->main.startColor.color = colours.front();
    ps->main.gravityModifier = 60.0f; // canvas units: about 600 per second squared
    ps->main.maxParticles = 400;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps->shape.shapeType = ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 20.0f;
    ps->emission.rateOverTime = 0.0f;
    // Three bursts at 0, 0.45 and 0.9 seconds emit at most 80 + 60 + 60 = 200 particles per cycle,
    // half the cap of 400.
    ps->emission.bursts = {{0.0f, 60, 80, 1, 0.01f}, {0.45f, 40, 60, 1, 0.01f}, {0.9f, 40, 60, 1, 0.01f}};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Between(Color::white(), Color::white().WithAlpha(0.0f));
    ps->sizeOverLifetime.enabled = true;
    ps->m_UseUnscaledTime = true;
    ps->m_BlendMode = BlendMode::Additive;
    ps->m_SortingLayer = sortingLayer;
    return ps;
}

Animator* Animate(GameObject* g, std::vector<AnimationClip> clips) {
    auto controller = std::make_shared<AnimatorController>();
    for (AnimationClip& clip : clips) {
        // The name is copied out before the clip is moved, as reading it within the same call
        // could find a clip that has already been emptied.
        std::string name = clip.name();
        controller->AddState(std::move(name), std::move(clip));
    }
    auto* animator = g->AddComponent<Animator>();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    return animator;
}

AnimationClip SlideUp(const char* name, const char* path, float distance, float seconds) {
    AnimationClip clip = Clips::SlideIn(Clips::Edge::Bottom, distance, seconds, {}, path);
    clip.SetName(name);
    // The fade-in takes only the first 60 percent of the slide: over 0.5 seconds, full opacity is
    // reached at 0.3 and the rest of the movement is fully visible.
    clip.Float(path, "alpha", AnimationCurve::EaseInOut(0.0f, 0.0f, seconds * 0.6f, 1.0f));
    return clip;
}

// The end event is fired by name when the fade finishes, so the string has to match a handler on
// the animated object.
AnimationClip FadeAway(const char* name, float seconds, const char* endEvent) {
    AnimationClip clip = Clips::FadeOut(seconds);
    clip.SetName(name);
    clip.EndEvent(endEvent);
    return clip;
}

} // namespace Plonkett::Scenes::FlowKit
