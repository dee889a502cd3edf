/*
 * Keeps a list of non-owning animator pointers and advances them in the order they were added.
 * Advancing one may add or remove others, so Add and Remove must leave the positions of the
 * running walk intact.
 */
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include <algorithm>
#include <fmt/format.h>

namespace Engine {

void AnimatorSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    // Animators enabled during the walk are appended and wait for the next frame; removed ones leave a
    // null slot that is compacted afterwards.
    mWalking = true;
    // The count is fixed here and slots are read by index, since an Add during the walk can
    // reallocate the vector.
    const size_t n = mAnimators.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = mAnimators[i];
        if (!a) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    }
    mWalking = false;
    if (mHasNullSlots) {
        std::erase(mAnimators, nullptr);
        mHasNullSlots = false;
    }
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(mAnimators.begin(), mAnimators.end(), animator) == mAnimators.end())
        mAnimators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    auto it = std::find(mAnimators.begin(), mAnimators.end(), animator);
    if (it == mAnimators.end()) return;
    // Erasing during the walk would shift later animators down one slot, and the next one would
    // miss its frame.
    if (mWalking) {
        *it = nullptr;
        mHasNullSlots = true;
    } else {
        mAnimators.erase(it);
    }
}

int AnimatorSystem::animatorCount() const {
    return static_cast<int>(
        std::count_if(mAnimators.begin(), mAnimators.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::ReportMissingReceiver(const Animator& animator, const AnimationClip& clip,
                                           const std::string& handler) {
    // The clip's address and the handler form the key, so a second animator with the same clip and
    // handler logs nothing.
    if (!mReported.emplace(&clip, handler).second) return;
    Log::Error(fmt::format("Animation event '{}' of clip '{}' has no receiver on '{}'", handler, clip.name(),
                           animator.gameObject() ? animator.gameObject()->name() : animator.name()),
               &animator);
}

} // namespace Engine
