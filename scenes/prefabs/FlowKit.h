// Small builders shared by the round's flow, summary and dialog prefabs: localized texts, stretched
// layers, buttons bound to named handlers, fireworks, and the animator of a state or panel.
#pragma once
#include "engine/animation/AnimationClip.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
class ParticleSystem;
} // namespace Engine

namespace Plonkett::Scenes::FlowKit {

/// The text of a localization path as it reads now.
std::string Text(const char* path);
/// A child filling its parent.
Engine::GameObject* Layer(Engine::GameObject* parent, const char* name);
/// Keeps the label showing the path's text (set each time the label is enabled).
void Localize(Engine::Label* label, const char* path);
/// A label whose text is the localization path's text.
Engine::Label* Caption(Engine::GameObject* parent, const char* name, const char* path, Engine::Vector2 at,
                       Engine::Vector2 size, float fontSize, Engine::Color color);
/// A rounded button whose clicks call the handler of that name on the target's components.
Engine::Button* HandlerButton(Engine::GameObject* parent, const char* name, const char* captionPath,
                              Engine::Vector2 at, Engine::Vector2 size, Engine::Color color,
                              Engine::GameObject* target, const char* handler);
/// Bursts of coloured sparks falling under gravity, in canvas units, drawn above the canvases below
/// `sortingLayer`. Plays when told (not on awake) unless `looping`.
Engine::ParticleSystem* Fireworks(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                                  std::vector<Engine::Color> colours, bool looping, int sortingLayer);
/// An animator on the object with these states (the first is the default), in unscaled time.
Engine::Animator* Animate(Engine::GameObject* g, std::vector<Engine::AnimationClip> clips);
/// A card that slides in from below and settles: the state's entrance.
Engine::AnimationClip SlideUp(const char* name, const char* path, float distance, float seconds);
/// Fades the object's canvas group out and ends with the event.
Engine::AnimationClip FadeAway(const char* name, float seconds, const char* endEvent);

} // namespace Plonkett::Scenes::FlowKit
