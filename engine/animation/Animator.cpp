/*
 * Plays one state of a shared controller at a time: an update moves the state's time, writes the
 * clip's curve values to the bound objects, sends the events it crossed as messages and then lets
 * transitions pick another state. Curves are bound to objects and properties on the first sample
 * of a state, or ahead of it by BindAll, and the result is cached per state. Property setters,
 * activation and event handlers can call back into the animator, so state entries, controller
 * changes and disables bump mGeneration, and the code compares it after such calls. Parameter
 * values are kept per animator, at the same indices as the controller's parameter list.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace Engine {

namespace {

float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Relies on the enum listing x, y, z in sequence, positions before scales: LocalScaleY is 4, less
// LocalScaleX at 3 gives axis 1. The whole vector is read first so that the other two axes keep
// their values.
void ApplyTransform(Transform& tr, AnimatedProperty property, float v) {
    const int p = static_cast<int>(property);
    if (property <= AnimatedProperty::LocalPositionZ) {
        Vector3 position = tr.localPosition();
        Axis(position, p - static_cast<int>(AnimatedProperty::LocalPositionX)) = v;
        tr.SetLocalPosition(position);
    } else if (property <= AnimatedProperty::LocalScaleZ) {
        Vector3 scale = tr.localScale();
        Axis(scale, p - static_cast<int>(AnimatedProperty::LocalScaleX)) = v;
        tr.SetLocalScale(scale);
    } else if (property == AnimatedProperty::RotationZ) {
        Vector3 euler = tr.localEulerAngles();
        euler.z = v;
        tr.SetLocalEulerAngles(euler);
    }
}

const char* ObjectName(const Component& c) {
    return c.gameObject() ? c.gameObject()->name().c_str() : c.name().c_str();
}

} // namespace

Animator::Animator() = default;

Animator::~Animator() {
    if (auto* rt = Runtime::current())
        if (auto* system = rt->FindSystem<AnimatorSystem>()) system->Remove(this);
}

void Animator::SetController(AnimatorController controller) {
    SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

// Drops everything tied to the old controller: bindings point into its clips, and parameter values
// follow its list. A disabled animator stays without a state until OnEnable enters the default
// one.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    mController = std::move(controller);
    mBindings.clear();
    mParameters.clear();
    mState = -1;
    mTime = 0.0;
    // Ends a Sample or event walk in progress, which would otherwise go on with bindings cleared
    // above.
    ++mGeneration;
    if (!mController) return;
    mBindings.resize(mController->states().size());
    for (const auto& p : mController->parameters()) {
        ParameterValue v{};
        if (p.type == AnimatorParameterType::Float)
            v.f = p.defaultValue;
        else if (p.type == AnimatorParameterType::Int)
            v.i = static_cast<int>(p.defaultValue);
        else
            v.b = p.defaultValue != 0.0f;
        // One value is pushed per parameter, whatever its type, so that an index into parameters()
        // also fits mParameters.
        mParameters.push_back(v);
    }
    if (isActiveAndEnabled() && mController->defaultState() >= 0) EnterState(mController->defaultState());
}

// Parameter values survive a disable and enable; the state and its time are replaced by the
// default state at time 0, if the controller has one.
void Animator::OnEnable() {
    if (auto* rt = Runtime::current()) rt->GetSystem<AnimatorSystem>().Add(this);
    if (mController && mController->defaultState() >= 0) EnterState(mController->defaultState());
}

void Animator::OnDisable() {
    // When a curve being sampled causes the disable, this makes Sample return after that curve and
    // Advance skip events and transitions.
    ++mGeneration;
    if (auto* rt = Runtime::current())
        if (auto* system = rt->FindSystem<AnimatorSystem>()) system->Remove(this);
}

// An unknown id or a missing controller is logged and leaves the current state running. No pose is
// written here; that waits for the next Sample.
void Animator::Play(int stateId) {
    if (!mController) {
        Log::Error(fmt::format("Animator on '{}' has no controller to play a state", ObjectName(*this)),
                   this);
        return;
    }
    const int index = mController->FindState(stateId);
    if (index < 0) {
        Log::Error(fmt::format("Animator on '{}' has no state with id {}", ObjectName(*this), stateId), this);
        return;
    }
    EnterState(index);
}

void Animator::PlayOrContinue(int stateId) {
    // A one-shot clip of length 0 meets mTime >= length from the moment of entry. The mFreshEntry
    // test keeps it from counting as finished until an update with a positive step has run.
    if (mController && mState >= 0) {
        const AnimatorState& state = mController->states()[static_cast<size_t>(mState)];
        // A one-shot clip that has reached its end is no longer playing: continuing it would never
        // reach its end event again, so it starts over.
        const bool finished = !state.clip->loop() && mTime >= state.clip->length() && !mFreshEntry;
        if (state.id == stateId && !finished) return;
    }
    Play(stateId);
}

bool Animator::HasState(int stateId) const {
    return mController && mController->FindState(stateId) >= 0;
}

int Animator::currentStateId() const {
    return mController && mState >= 0 ? mController->states()[static_cast<size_t>(mState)].id : 0;
}

float Animator::normalizedTime() const {
    if (!mController || mState < 0) return 0.0f;
    const float length = mController->states()[static_cast<size_t>(mState)].clip->length();
    // Not clamped: 3 seconds into a 2 second clip is 1.5, looping or not. A clip without length
    // counts as complete at once.
    return length > 0.0f ? static_cast<float>(mTime / length) : 1.0f;
}

void Animator::EnterState(int index) {
    mState = index;
    mTime = 0.0;
    // Stays set until the first update with a positive step, so that events at time 0 are not lost
    // while speed is 0.
    mFreshEntry = true;
    ++mGeneration;
}

// Maps the ever-growing state time into the clip: at 5 seconds with length 2, a loop reads 1 and a
// one-shot holds at 2. Needs a controller and a valid mState, which Sample checks first.
double Animator::ClipTime() const {
    const AnimationClip& clip = *mController->states()[static_cast<size_t>(mState)].clip;
    const double length = clip.length();
    if (length <= 0.0) return 0.0;
    return clip.loop() ? std::fmod(mTime, length) : std::min(mTime, length);
}

// Only discards the bindings; each state is resolved again when it is next sampled or by BindAll.
// The current state and its time are untouched.
void Animator::Rebind() {
    for (auto& b : mBindings) {
        b.resolved = false;
        b.curves.clear();
    }
}

void Animator::BindAll() {
    if (!mController) return;
    for (size_t i = 0; i < mBindings.size(); ++i) {
        if (mBindings[i].resolved) continue;
        // Resolve marks even an incomplete state as resolved, so the mark and the partial curves
        // are undone here. The first play then searches again, this time with warnings.
        if (!Resolve(static_cast<int>(i), false)) {
            mBindings[i].resolved = false;
            mBindings[i].curves.clear();
        }
    }
}

bool Animator::Resolve(int index, bool warn) {
    StateBindings& sb = mBindings[static_cast<size_t>(index)];
    // Set before the search and kept when something is missing, so that Sample neither searches
    // nor warns again every frame. Missing curves stay out until Rebind or a new controller.
    sb.resolved = true;
    sb.curves.clear();
    const AnimationClip& clip = *mController->states()[static_cast<size_t>(index)].clip;
    sb.curves.reserve(clip.curves().size());
    bool complete = true;
    for (const PropertyCurve& pc : clip.curves()) {
        GameObject* target = pc.path.empty() ? gameObject() : gameObject()->Find(pc.path);
        if (!target) {
            complete = false;
            if (warn)
                Log::Warning(fmt::format("Animator on '{}': clip '{}' finds no object at '{}'",
                                         ObjectName(*this), clip.name(), pc.path),
                             this);
            continue;
        }
        BoundCurve b;
        // Points into the clip's own curve list, which stays valid as long as the controller holds
        // the clip.
        b.source = &pc;
        b.object = target;
        if (pc.property == AnimatedProperty::Float) {
            // The first component that passes the filter and has a settable property of that name
            // wins; later ones with the same name are not driven.
            for (const auto& c : target->components()) {
                if (c->IsDestroying() || (pc.componentFilter && !pc.componentFilter(c.get()))) continue;
                if (const auto* p = c->FindFloatProperty(pc.floatName); p && p->set) {
                    b.component = c.get();
                    b.property = p;
                    break;
                }
            }
            if (!b.property) {
                complete = false;
                if (warn)
                    Log::Warning(
                        fmt::format("Animator on '{}': clip '{}' finds no float property '{}' on '{}'",
                                    ObjectName(*this), clip.name(), pc.floatName, target->name()),
                        this);
                continue;
            }
        }
        sb.curves.push_back(std::move(b));
    }
    return complete;
}

void Animator::Sample() {
    if (!mController || mState < 0) return;
    if (!mBindings[static_cast<size_t>(mState)].resolved) Resolve(mState);
    const float t = static_cast<float>(ClipTime());
    // Taken before any value is written, because a setter may enter another state or swap the
    // controller. The check at the end of each turn then leaves before `curves` is read again.
    const uint32_t generation = mGeneration;
    const auto& curves = mBindings[static_cast<size_t>(mState)].curves;
    for (size_t i = 0; i < curves.size(); ++i) {
        const BoundCurve& b = curves[i];
        const float v = b.source->curve.Evaluate(t);
        if (b.source->property == AnimatedProperty::Float) {
            // The property pointer was obtained from the component, so the component reference is
            // tested before it is used.
            if (b.component) b.property->set(v);
        } else if (GameObject* g = b.object.get()) {
            if (b.source->property == AnimatedProperty::Active) {
                // Calls SetActive only when the flag differs, not on every frame the curve stays
                // on one side of 0.5.
                if (g->activeSelf() != (v > 0.5f)) g->SetActive(v > 0.5f);
            } else {
                ApplyTransform(g->transform(), b.source->property, v);
            }
        }
        // Switching objects on or off runs their lifecycle, which may play or disable this animator.
        if (generation != mGeneration) return;
    }
}

// Samples before firing events, so handlers see the pose of the new time, and tries transitions
// last. A step of 0 still samples and tries transitions but fires no events.
void Animator::Advance(float seconds) {
    if (paused || !mController || mState < 0) return;
    const AnimatorState& state = mController->states()[static_cast<size_t>(mState)];
    const double delta = static_cast<double>(seconds) * speed * state.speed;
    const double previous = mTime;
    // Only transitions read it, and most states have none.
    const double previousNormalized = mController->transitions().empty() ? 0.0 : normalizedTime();
    const bool fresh = mFreshEntry;
    // A negative speed plays backwards and stops at time 0; events fire only on forward steps.
    if (delta != 0.0) mTime = std::max(0.0, mTime + delta);
    const uint32_t generation = mGeneration;
    Sample();
    if (generation != mGeneration) return;
    if (delta > 0.0) {
        // Cleared before the handlers run: one that plays a state sets it again through
        // EnterState, and clearing it afterwards would lose that state's events at time 0.
        mFreshEntry = false;
        switch (FireEvents(previous, mTime, fresh)) {
        case Walk::Done:
            break;
        case Walk::StateChanged:
            // A handler played another state: show its first pose this frame; it advances from the next.
            Sample();
            return;
        case Walk::Stopped:
            return;
        }
    }
    TakeTransitions(previousNormalized, fresh);
}

// The window is open at `from` and closed at `to`, so an event exactly on the border of two
// updates fires once; includeFrom closes the start for a fresh state. Times are unwrapped: with
// length 2, an event at 0.5 and a step from 1.9 to 2.6, cycle 0 puts it at 0.5 (skipped) and cycle
// 1 at 2.5 (fired).
Animator::Walk Animator::FireEvents(double from, double to, bool includeFrom) {
    const auto& state = mController->states()[static_cast<size_t>(mState)];
    if (state.clip->events().empty()) return Walk::Done;
    // Handlers may replace the controller or destroy this animator: the clip and our life token are held
    // from the first event on (most frames fire none, and holding the clip is a locked count).
    const AnimationClip* clip = state.clip.get();
    std::shared_ptr<const AnimationClip> heldClip;
    LifeHandle life;
    const double length = clip->length();
    const bool loop = clip->loop() && length > 0.0;
    const long long firstCycle = loop ? static_cast<long long>(std::floor(from / length)) : 0;
    const long long lastCycle = loop ? static_cast<long long>(std::floor(to / length)) : 0;
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& e : clip->events()) {
            // An explicit length can be shorter than an event's time. On a loop such an event
            // would land inside a later cycle, so it is left out; one exactly at the length still
            // fires.
            if (loop && e.time > length) break;
            const double at = static_cast<double>(cycle) * length + e.time;
            if (at < from || (at == from && !includeFrom)) continue;
            if (at > to) break;
            if (!life) {
                life = lifeToken();
                heldClip = state.clip;
            }
            const uint32_t generation = mGeneration;
            GameObject* object = gameObject();
            const bool handled = object->SendMessage(e.handler, e.arg);
            // Must come before any member is touched, since the handler may have destroyed this
            // animator.
            if (!life.alive()) return Walk::Stopped;
            if (!handled)
                if (auto* rt = Runtime::current())
                    rt->GetSystem<AnimatorSystem>().ReportMissingReceiver(*this, *clip, e.handler);
            // Tested before the generation, because disabling bumps that too and would be taken
            // for a state change, making Advance sample a disabled animator.
            if (!isActiveAndEnabled()) return Walk::Stopped;
            if (generation != mGeneration) return Walk::StateChanged;
        }
    }
    return Walk::Done;
}

// Takes at most one transition per update, and shows the new state's first pose at once.
void Animator::TakeTransitions(double previousNormalized, bool fresh) {
    const auto& transitions = mController->transitions();
    if (transitions.empty()) return;
    // Any-state transitions first, then the current state's own, each in the order they were added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : transitions) {
            if (!t.valid || t.from != (pass == 0 ? AnimatorTransition::ANY_STATE : mState)) continue;
            if (pass == 0 && t.to == mState && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitTimeReached(t, previousNormalized, fresh)) continue;
            if (!ConditionsHold(t)) continue;
            // Only the triggers named by the transition taken are used up; others stay set for a
            // later update.
            for (const AnimatorCondition& c : t.conditions)
                if (mController->parameters()[static_cast<size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                    mParameters[static_cast<size_t>(c.parameter)].b = false;
            EnterState(t.to);
            Sample();
            return;
        }
    }
}

// All conditions must hold, so a transition without any passes. If and IfNot on a number test it
// against zero.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = mParameters[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = mController->parameters()[static_cast<size_t>(c.parameter)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger
                              ? v.b
                              : number != 0.0f;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = flag;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !flag;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = number == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = number != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

// A one-shot clip passes from the exit time onwards, so conditions may come true later. A loop
// passes only in the update that crosses it: for exit time 0.75, a step from 1.7 to 1.8 gives
// floor(1.05) = 1 > floor(0.95) = 0, while 1.8 to 1.9 gives 1 and 1.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double previousNormalized, bool fresh) const {
    const double now = normalizedTime();
    const AnimationClip& clip = *mController->states()[static_cast<size_t>(mState)].clip;
    if (!clip.loop() || clip.length() <= 0.0f) return now >= t.exitTime;
    // On a loop the exit time comes round every cycle: it is reached when this update crossed it.
    const double before = fresh ? previousNormalized - 1e-9 : previousNormalized;
    return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

Animator::ParameterValue* Animator::Parameter(int id, AnimatorParameterType type, const char* action) {
    return const_cast<ParameterValue*>(std::as_const(*this).Parameter(id, type, action));
}

// Both the id and the type must match. Otherwise it warns, naming `action`, and returns null:
// setters then change nothing and getters give false or 0.
const Animator::ParameterValue* Animator::Parameter(int id, AnimatorParameterType type,
                                                    const char* action) const {
    const int index = mController ? mController->FindParameter(id) : -1;
    if (index < 0 || mController->parameters()[static_cast<size_t>(index)].type != type) {
        Log::Warning(fmt::format("Animator on '{}' has no parameter of that type for {} (id {})",
                                 ObjectName(*this), action, id),
                     this);
        return nullptr;
    }
    return &mParameters[static_cast<size_t>(index)];
}

// The flag stays up until a transition uses it, ResetTrigger clears it or the controller is
// replaced, so it may be set well before a transition can react.
void Animator::SetTrigger(int id) {
    if (auto* p = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = Parameter(id, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetFloat(int id, float value) {
    if (auto* p = Parameter(id, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = Parameter(id, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
bool Animator::GetBool(int id) const {
    const auto* p = Parameter(id, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
float Animator::GetFloat(int id) const {
    const auto* p = Parameter(id, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(int id) const {
    const auto* p = Parameter(id, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}

} // namespace Engine
