/*
 * Keeps one list of input receivers and offers them each frame's input from the highest priority
 * down. Register and Deregister edit the list through the single instance and do nothing without
 * one; Update sorts it when needed, then walks it until a blocking or consuming receiver shuts out
 * the lower priorities.
 */
#include "core/InputManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include <algorithm>
#include <limits>

namespace Corvane::Utils::Input {

Engine::Ref<InputManager> InputManager::sInstance;

void InputManager::Awake() {
    // A second manager marks itself and goes, leaving the first in place as the instance.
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
}

std::vector<InputManagerRegistration>::iterator InputManager::Find(IInputReceiver* receiver) {
    return std::find_if(mRegistrations.begin(), mRegistrations.end(),
                        [receiver](const InputManagerRegistration& r) { return r.Receiver == receiver; });
}

// A receiver has at most one entry: registering again changes its priority and blocking in place.
// Sorting waits for the next Update.
void InputManager::Register(IInputReceiver* receiver, int priority, bool blocking) {
    InputManager* m = Instance();
    if (!m || !receiver) return;
    auto found = m->Find(receiver);
    if (found == m->mRegistrations.end()) {
        m->mRegistrations.push_back({receiver, priority, blocking});
    } else {
        found->Priority = priority;
        found->Blocking = blocking;
    }
    m->mRegistrationsDirty = true;
}

void InputManager::Deregister(IInputReceiver* receiver) {
    InputManager* m = Instance();
    if (!m) return;
    auto found = m->Find(receiver);
    // Erasing keeps the remaining order, so no new sort is needed.
    if (found != m->mRegistrations.end()) m->mRegistrations.erase(found);
}

void InputManager::Update() {
    if (mRegistrationsDirty) {
        // Insertion sort: stable like std::stable_sort, without its scratch buffer.
        for (size_t i = 1; i < mRegistrations.size(); ++i)
            for (size_t j = i; j > 0 && mRegistrations[j - 1].Priority < mRegistrations[j].Priority; --j)
                std::swap(mRegistrations[j - 1], mRegistrations[j]);
        mRegistrationsDirty = false;
    }
    const size_t n = mRegistrations.size();
    if (n == 0) return;
    bool blocked = false;
    int last = std::numeric_limits<int>::max();
    // Receivers may register or deregister others while they are served: the walk reads the list
    // afresh at each step and never goes past the entries counted at its start.
    for (size_t i = 0; i < n && i < mRegistrations.size(); ++i) {
        // Copied because ProcessInput may change the list and invalidate a reference into it.
        const InputManagerRegistration entry = mRegistrations[i];
        // Blocking takes effect only at a lower priority. With priorities 5, 5, 0 and the first
        // consuming, the second 5 is still served and the 0 is not.
        if (blocked && entry.Priority < last) break;
        last = entry.Priority;
        const bool consumed = entry.Receiver->ProcessInput();
        if (i + 1 >= n) break;
        blocked = blocked || entry.Blocking || consumed;
    }
}

} // namespace Corvane::Utils::Input
