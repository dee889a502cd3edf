// The state graph an animator runs: named states (clip, speed), a default state, parameters and
// transitions. Built once by a scene or prefab builder and shared read-only by animators.
#pragma once
#include "engine/animation/AnimationClip.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Identifier of a state or parameter name (32-bit FNV-1a); compute it once and play by it.
constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

/// If/IfNot test bools and triggers; Greater/Less test floats and ints; Equals/NotEqual test ints.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
};

struct AnimatorCondition {
    int parameter = -1; ///< Index into the controller's parameters.
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    int id = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

/// A switch to another state when every condition holds (and the exit time is reached, if set).
/// Switches are immediate; the target state starts from its beginning.
struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int from = ANY_STATE;
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalized time of the source state (1 = one clip length); on looping clips, every cycle.
    float exitTime = 1.0f;
    /// Lets an any-state transition restart the state it leads to.
    bool canTransitionToSelf = false;
    /// False after a build error (unknown state or parameter); such a transition never fires.
    bool valid = true;
};

class AnimatorController {
public:
    /// Chains conditions onto the transition just added.
    class TransitionBuilder {
    public:
        TransitionBuilder& When(std::string_view parameter, AnimatorConditionMode mode,
                                float threshold = 0.0f);
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& CanTransitionToSelf(bool can = true);

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& c, int index) : mController(c), mIndex(index) {}
        AnimatorTransition* get();
        AnimatorController& mController;
        int mIndex;
    };

    /// Adds a state; the first one added is the default state.
    AnimatorController& AddState(std::string name, AnimationClip clip, float speed = 1.0f);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1.0f);
    AnimatorController& SetDefaultState(std::string_view name);
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);

    const std::vector<AnimatorState>& states() const { return mStates; }
    const std::vector<AnimatorParameter>& parameters() const { return mParameters; }
    const std::vector<AnimatorTransition>& transitions() const { return mTransitions; }
    /// Index of the default state, -1 when there are no states.
    int defaultState() const { return mDefault; }
    /// Index of the state with this id, or -1.
    int FindState(int id) const;
    int FindParameter(int id) const;

private:
    TransitionBuilder Add(int from, std::string_view to, std::string_view fromName);

    std::vector<AnimatorState> mStates;
    std::vector<AnimatorParameter> mParameters;
    std::vector<AnimatorTransition> mTransitions;
    int mDefault = -1;
};

} // namespace Engine
