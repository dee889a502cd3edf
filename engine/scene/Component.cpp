/*
 * Links a component to the object and runtime around it. Enabling is passed to the game object,
 * which decides whether OnEnable or OnDisable follows, and routines go to the runtime's scheduler
 * with this component as their owner. Named handlers and float properties are kept in two lists
 * that are searched from the front, so the first entry under a name wins over later duplicates.
 */
#include "engine/scene/Component.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return mGameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // mEnabled is changed first because RefreshComponent compares it with what was last notified.
    // Without an object there is nobody to tell; AddComponentPtr refreshes the component once it
    // has one.
    if (mGameObject) mGameObject->RefreshComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!mGameObject || !mGameObject->activeInHierarchy() || mDestroying) {
        Log::Error("Routine couldn't be started because the game object '" +
                       (mGameObject ? mGameObject->name() : name()) + "' is inactive!",
                   this);
        return {};
    }
    return Runtime::current()->routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* rt = Runtime::current()) rt->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* rt = Runtime::current()) rt->routines().StopOwnedBy(this);
}

void Component::RegisterHandler(std::string name, std::function<void(const MessageArg&)> handler) {
    mHandlers.push_back({std::move(name), std::move(handler)});
}

void Component::RegisterHandler(std::string name, std::function<void()> handler) {
    // Wrapped to drop the argument, so that both kinds of handler share one list and HandleMessage
    // needs no second case.
    mHandlers.push_back({std::move(name), [h = std::move(handler)](const MessageArg&) { h(); }});
}

void Component::RegisterFloatProperty(std::string name, std::function<float()> get,
                                      std::function<void(float)> set) {
    mFloatProperties.push_back({std::move(name), std::move(get), std::move(set)});
}

bool Component::HandleMessage(std::string_view name, const MessageArg& arg) {
    for (auto& h : mHandlers)
        if (h.name == name) {
            h.call(arg);
            return true;
        }
    return false;
}

bool Component::HasHandler(std::string_view name) const {
    for (auto& h : mHandlers)
        if (h.name == name) return true;
    return false;
}

const Component::FloatProperty* Component::FindFloatProperty(std::string_view name) const {
    for (auto& p : mFloatProperties)
        if (p.name == name) return &p;
    return nullptr;
}

} // namespace Engine
