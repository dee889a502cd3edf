// Advances every enabled animator once per frame, after Update and routines (Runtime's Animate hook).
// Animators add themselves when enabled and leave when disabled; changes during the walk are safe.
#pragma once
#include "engine/core/System.h"
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Animator;
class AnimationClip;

class AnimatorSystem : public System {
public:
    /// Advances each animator by the clock of its update mode; animators enabled during the walk start
    /// in the next frame.
    void Animate(float deltaTime, float unscaledDeltaTime) override;

    /// Called by Animator::OnEnable / OnDisable.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    /// Animators currently advanced each frame.
    int animatorCount() const;

    /// Logs a clip event that no component of the animator's object handles, once per clip and name.
    void ReportMissingReceiver(const Animator& animator, const AnimationClip& clip,
                               const std::string& handler);

private:
    std::vector<Animator*> mAnimators;
    bool mWalking = false;
    bool mHasNullSlots = false;
    std::set<std::pair<const AnimationClip*, std::string>> mReported;
};

} // namespace Engine
