#include "core/InputManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include <algorithm>
#include <limits>

namespace Corvane::Utils::Input {

Engine::Ref<InputManager> InputManager::sInstance;

void InputManager::Awake() {
    if (sInstance && sInstance.get() != this) {
        Engine::Log::Error("InputManager.Instance already exists", this);
        mDuplicate = true;
        Engine::Object::Destroy(this);
        return;
    }
    sInstance = this;
}

void InputManager::OnDestroy() {
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
    mRegistrations.clear();
    mRegistrationsByReceiver.clear();
}

void InputManager::Register(IInputReceiver* receiver, int priority, bool blocking) {
    InputManager* m = Instance();
    if (!m || !receiver) return;
    auto found = m->mRegistrationsByReceiver.find(receiver);
    if (found == m->mRegistrationsByReceiver.end()) {
        found = m->mRegistrationsByReceiver.emplace(receiver, m->mRegistrations.size()).first;
        m->mRegistrations.push_back({receiver, priority, blocking});
    }
    InputManagerRegistration& entry = m->mRegistrations[found->second];
    entry.Priority = priority;
    entry.Blocking = blocking;
    m->mRegistrationsDirty = true;
}

void InputManager::Deregister(IInputReceiver* receiver) {
    InputManager* m = Instance();
    if (!m) return;
    auto found = m->mRegistrationsByReceiver.find(receiver);
    if (found == m->mRegistrationsByReceiver.end()) return;
    m->mRegistrations.erase(m->mRegistrations.begin() + static_cast<std::ptrdiff_t>(found->second));
    m->Reindex();
}

void InputManager::Reindex() {
    mRegistrationsByReceiver.clear();
    for (size_t i = 0; i < mRegistrations.size(); ++i)
        mRegistrationsByReceiver[mRegistrations[i].Receiver] = i;
}

void InputManager::Update() {
    if (mRegistrationsDirty) {
        std::stable_sort(mRegistrations.begin(), mRegistrations.end(),
                         [](const auto& a, const auto& b) { return a.Priority > b.Priority; });
        Reindex();
        mRegistrationsDirty = false;
    }
    const size_t n = mRegistrations.size();
    if (n == 0) return;
    bool blocked = false;
    int last = std::numeric_limits<int>::max();
    // Receivers may register or deregister others while they are served: the walk reads the list
    // afresh at each step and never goes past the entries counted at its start.
    for (size_t i = 0; i < n && i < mRegistrations.size(); ++i) {
        const InputManagerRegistration entry = mRegistrations[i];
        if (blocked && entry.Priority < last) break;
        last = entry.Priority;
        const bool consumed = entry.Receiver->ProcessInput();
        if (i + 1 >= n) break;
        blocked = blocked || entry.Blocking || consumed;
    }
}

} // namespace Corvane::Utils::Input
