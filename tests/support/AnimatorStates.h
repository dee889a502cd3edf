// Animators for tests: a graph of empty clips of given lengths, each optionally ending in an event.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include <memory>
#include <string>
#include <vector>

namespace Testing {

struct StateSpec {
    std::string name;
    float length = 0.0f;
    /// Handler called at the end of the clip; none when empty.
    std::string endEvent;
};

/// Adds an animator to `g` whose states are `states`, the first one the default.
inline Engine::Animator* AddAnimator(Engine::GameObject* g, const std::vector<StateSpec>& states) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const StateSpec& s : states) {
        Engine::AnimationClip clip;
        clip.SetName(s.name).SetLength(s.length);
        if (!s.endEvent.empty()) clip.EndEvent(s.endEvent);
        controller->AddState(s.name, std::move(clip));
    }
    auto* animator = g->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    return animator;
}

} // namespace Testing
