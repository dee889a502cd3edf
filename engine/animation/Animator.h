// The animation state machine on an object: plays the states of its controller, drives the bound
// properties of objects below it and calls named handlers from clip events. The animator system
// advances every enabled animator after Update and routines; events fire there.
#pragma once
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

/// Which clock advances an animator: the scaled frame time, or the unscaled one (runs at time scale 0).
enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class Animator : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return Engine::StringToHash(name); }

    Animator();
    /// Leaves the animator system if still in it.
    ~Animator() override;

    /// Shares the controller; the animator enters its default state when it is (or becomes) enabled.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(AnimatorController controller);
    const AnimatorController* controller() const { return mController.get(); }

    /// Jumps to the state at once, from its beginning (also when it is already playing).
    void Play(std::string_view stateName) { Play(StringToHash(stateName)); }
    void Play(int stateId);
    /// Jumps to the state from its beginning, or keeps its current time when it is already playing
    /// (a one-shot state that has reached its end starts over, so that its end event comes again).
    void PlayOrContinue(std::string_view stateName) { PlayOrContinue(StringToHash(stateName)); }
    void PlayOrContinue(int stateId);
    bool HasState(int stateId) const;

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;

    /// Id of the playing state, 0 when none.
    int currentStateId() const;
    bool IsInState(std::string_view stateName) const { return currentStateId() == StringToHash(stateName); }
    /// Seconds the current state has played (its speed included), not wrapped for looping clips.
    float stateTime() const { return static_cast<float>(mTime); }
    /// State time over the clip length: 1 at the end of a one-shot clip, growing on each loop.
    float normalizedTime() const;

    /// Finds the bound objects again (after objects under the animator were added or replaced).
    void Rebind();
    /// Binds every state now rather than on its first play, so that a state first played late (an
    /// object that waits switched off until it is needed) finds nothing then. A state whose targets are
    /// not all there yet is left to bind on its first play, as before.
    void BindAll();

    /// Multiplies the state speeds; 0 stands still.
    float speed = 1.0f;
    /// Holds the state, its time and its pose (unlike disabling, which restarts the default state on
    /// enable); transitions wait too.
    bool paused = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Joins the animator system and restarts the default state.
    void OnEnable() override;
    /// Leaves the animator system; an event walk in progress stops.
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct BoundCurve {
        const PropertyCurve* source = nullptr;
        Ref<GameObject> object;
        Ref<Component> component;
        const Component::FloatProperty* property = nullptr;
    };
    struct StateBindings {
        bool resolved = false;
        std::vector<BoundCurve> curves;
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    /// Advances by the frame time of its update mode: samples, fires events, takes transitions.
    void Advance(float seconds);
    void EnterState(int index);
    void Sample();
    /// Binds the state's curves; false when a target or property was missing (warned of when `warn`).
    bool Resolve(int index, bool warn = true);
    /// Fires the events in the time window in time order; stops early when a handler plays another
    /// state, disables or destroys the animator (the result tells which).
    enum class Walk : uint8_t { Done, StateChanged, Stopped };
    Walk FireEvents(double from, double to, bool includeFrom);
    void TakeTransitions(double previousNormalized, bool fresh);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double previousNormalized, bool fresh) const;
    ParameterValue* Parameter(int id, AnimatorParameterType type, const char* action);
    const ParameterValue* Parameter(int id, AnimatorParameterType type, const char* action) const;
    double ClipTime() const;

    std::shared_ptr<const AnimatorController> mController;
    std::vector<StateBindings> mBindings;
    std::vector<ParameterValue> mParameters;
    int mState = -1;
    double mTime = 0.0;
    /// The first update of a state includes time 0, so that events at 0 fire on entry.
    bool mFreshEntry = false;
    /// Counts state entries and disables; event handlers that change either end the event walk.
    uint32_t mGeneration = 0;
};

} // namespace Engine
