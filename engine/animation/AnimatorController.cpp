/*
 * Builds the graph that animators run, turning names into hashed ids and then into vector indices,
 * so that transitions and conditions refer to states and parameters by position. Lookups happen at
 * the moment of each call, so states must be added before the transitions that name them, and
 * parameters before the conditions that test them. A name that cannot be resolved is logged and
 * the build goes on; a transition touched by such a mistake stays in the list, marked invalid.
 */
#include "engine/animation/AnimatorController.h"
#include "engine/base/Log.h"
#include <fmt/format.h>

namespace Engine {

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip, float speed) {
    return AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), speed);
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // The id is taken before the name is moved into the new state below.
    const int id = StringToHash(name);
    // The first definition wins: a second state with the same id is dropped, which keeps ids
    // unique for FindState.
    if (FindState(id) >= 0) {
        Log::Error(
            fmt::format("Animator state '{}' is defined twice or its id collides with another state", name));
        return *this;
    }
    // A state without a clip gets a new one carrying the state's name, so the stored pointer is
    // never null.
    if (!clip) clip = std::make_shared<const AnimationClip>(name);
    mStates.push_back({std::move(name), id, std::move(clip), speed});
    if (mDefault < 0) mDefault = 0;
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(StringToHash(name));
    if (index < 0)
        Log::Error(fmt::format("Animator has no state '{}' to make the default", name));
    else
        mDefault = index;
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
    const int id = StringToHash(name);
    if (FindParameter(id) >= 0) {
        Log::Error(fmt::format("Animator parameter '{}' is defined twice", name));
        return *this;
    }
    mParameters.push_back({std::move(name), id, type, defaultValue});
    return *this;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from,
                                                                        std::string_view to) {
    // An unknown source gives -1, the same value as ANY_STATE. Without the invalid mark below, a
    // misspelt source would leave a transition that leads out of every state.
    const int index = FindState(StringToHash(from));
    AnimatorController::TransitionBuilder b = Add(index, to, from);
    if (index < 0) {
        Log::Error(fmt::format("Animator transition from unknown state '{}'", from));
        if (auto* t = b.get()) t->valid = false;
    }
    return b;
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
    return Add(AnimatorTransition::ANY_STATE, to, "Any State");
}

AnimatorController::TransitionBuilder AnimatorController::Add(int from, std::string_view to,
                                                              std::string_view fromName) {
    AnimatorTransition t;
    t.from = from;
    t.to = FindState(StringToHash(to));
    if (t.to < 0) {
        Log::Error(fmt::format("Animator transition from '{}' to unknown state '{}'", fromName, to));
        t.valid = false;
    }
    // Stored even when the target is unknown, so that the returned builder has an entry to work on
    // and chained calls need no check.
    mTransitions.push_back(std::move(t));
    return TransitionBuilder(*this, static_cast<int>(mTransitions.size()) - 1);
}

// Looked up by index on each call, because adding another transition can reallocate the vector and
// would leave a kept pointer dangling.
AnimatorTransition* AnimatorController::TransitionBuilder::get() {
    return &mController.mTransitions[static_cast<size_t>(mIndex)];
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(std::string_view parameter,
                                                                                   AnimatorConditionMode mode,
                                                                                   float threshold) {
    const int index = mController.FindParameter(StringToHash(parameter));
    // Skipping just the unknown condition would let the transition fire on fewer tests than were
    // asked for, so the whole transition is made invalid.
    if (index < 0) {
        Log::Error(fmt::format("Animator transition condition on unknown parameter '{}'", parameter));
        get()->valid = false;
        return *this;
    }
    get()->conditions.push_back({index, mode, threshold});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ExitTime(float normalizedTime) {
    get()->hasExitTime = true;
    get()->exitTime = normalizedTime;
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::CanTransitionToSelf(bool can) {
    get()->canTransitionToSelf = can;
    return *this;
}

int AnimatorController::FindState(int id) const {
    for (size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].id == id) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
