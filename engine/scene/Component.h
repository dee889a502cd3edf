// Base of every behaviour. The runtime calls the lifecycle in the order written once in GameObject.cpp
// and Runtime.cpp: Awake (first time active), OnEnable, Start (before the first Update, in the frame
// after it was added), FixedUpdate/Update/LateUpdate, OnDisable, OnDestroy (after OnDisable).
#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Message.h"
#include "engine/scene/Object.h"
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;
class Collider;
class Renderer;
class RectTransform;
class Canvas;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform& transform() const;
    bool enabled() const { return mEnabled; }
    /// Enables or disables the behaviour; OnEnable/OnDisable follow when its object is active.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return mStarted; }

    /// Per-frame hooks the runtime calls. AddComponent<T> leaves out those that T inherits unchanged
    /// from Component (they do nothing), so the frame loops visit only the components that need them.
    enum FrameHook : uint8_t {
        HOOK_UPDATE = 1,
        HOOK_FIXED_UPDATE = 2,
        HOOK_LATE_UPDATE = 4,
        HOOK_ALL = HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE,
    };
    /// The hooks of T that may do something: an override that cannot be named (private, protected in a
    /// final class, or overloaded) counts as one.
    template <typename T> static constexpr uint8_t FrameHooksOf();

    /// This component as a renderer, or null: the tree walks that gather what to draw ask it of every
    /// component, and a virtual call is far cheaper than a dynamic_cast.
    virtual Renderer* AsRenderer() { return nullptr; }
    /// The same for the rectangle of user-interface objects, which the layout pass looks up per object,
    /// and for canvases, which look up the canvas above them several times a frame.
    virtual RectTransform* AsRectTransform() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a routine owned by this component; its first step runs now. It ends when the object is
    /// deactivated or destroyed. Starting on an inactive object logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls the handler registered under this name; false when there is none.
    bool HandleMessage(std::string_view name, const MessageArg& arg);
    bool HasHandler(std::string_view name) const;
    /// Float property that animation clips can drive by name; null when not registered.
    struct FloatProperty {
        std::string name;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    const FloatProperty* FindFloatProperty(std::string_view name) const;

    // Lifecycle, overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Physics callbacks, delivered after the step (2D) and by the 3D trigger-box test.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

protected:
    /// Makes a public handler callable by name (animation events, button bindings in scene data).
    void RegisterHandler(std::string name, std::function<void(const MessageArg&)> handler);
    void RegisterHandler(std::string name, std::function<void()> handler);
    void RegisterFloatProperty(std::string name, std::function<float()> get, std::function<void(float)> set);

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableNotified = false;
    bool mStarted = false;
    /// Active, enabled and not destroying when last refreshed: the runtime's walks skip the others.
    bool mLive = false;
    bool mStartQueued = false;
    int mAddedFrame = 0;
    int mRoutineCount = 0;
    uint8_t mFrameHooks = HOOK_ALL;
    /// Places in the runtime's component lists (all, then one per frame hook); -1 when not listed.
    std::array<int, 4> mListIndex{-1, -1, -1, -1};
    struct NamedHandler {
        std::string name;
        std::function<void(const MessageArg&)> call;
    };
    std::vector<NamedHandler> mHandlers;
    std::vector<FloatProperty> mFloatProperties;

    friend class RoutineScheduler;
};

} // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine {
namespace Detail {
// The hook's bit cleared when the member named is still Component's own (it does nothing).
template <typename MemberPointer> constexpr uint8_t UnlessInherited(uint8_t bit) {
    return std::is_same_v<MemberPointer, void (Component::*)()> ? static_cast<uint8_t>(~bit) : uint8_t{0xFF};
}
// Derives from T only to name its hooks: a derived class may name protected members too, and
// behaviours often keep their Update protected.
template <typename T> struct HookProbe : T {
    static constexpr uint8_t Hooks() {
        uint8_t hooks = Component::HOOK_ALL;
        if constexpr (requires { &HookProbe::Update; })
            hooks &= UnlessInherited<decltype(&HookProbe::Update)>(Component::HOOK_UPDATE);
        if constexpr (requires { &HookProbe::FixedUpdate; })
            hooks &= UnlessInherited<decltype(&HookProbe::FixedUpdate)>(Component::HOOK_FIXED_UPDATE);
        if constexpr (requires { &HookProbe::LateUpdate; })
            hooks &= UnlessInherited<decltype(&HookProbe::LateUpdate)>(Component::HOOK_LATE_UPDATE);
        return hooks;
    }
};
} // namespace Detail

template <typename T> constexpr uint8_t Component::FrameHooksOf() {
    if constexpr (!std::is_final_v<T>) {
        return Detail::HookProbe<T>::Hooks();
    } else {
        // A final class can only be probed from outside, where its public members are visible.
        uint8_t hooks = HOOK_ALL;
        if constexpr (requires { &T::Update; })
            hooks &= Detail::UnlessInherited<decltype(&T::Update)>(HOOK_UPDATE);
        if constexpr (requires { &T::FixedUpdate; })
            hooks &= Detail::UnlessInherited<decltype(&T::FixedUpdate)>(HOOK_FIXED_UPDATE);
        if constexpr (requires { &T::LateUpdate; })
            hooks &= Detail::UnlessInherited<decltype(&T::LateUpdate)>(HOOK_LATE_UPDATE);
        return hooks;
    }
}
// Inline: the runtime asks this of every component several times a frame.
inline bool Component::isActiveAndEnabled() const {
    return mEnabled && mGameObject && mGameObject->activeInHierarchy() && !IsDestroying();
}
template <typename T> T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return mGameObject->GetComponentInParent<T>(includeInactive);
}
} // namespace Engine
