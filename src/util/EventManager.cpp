/*
 * Keeps one handler list per event class and calls it in order on Raise. Inside a raise,
 * unsubscribing only sets the id to 0, and the outermost raise erases such entries from its own
 * list.
 */
#include "util/EventManager.h"

namespace Utils {

std::map<std::type_index, std::vector<EventManager::Wrapper>>& EventManager::Delegates() {
    static std::map<std::type_index, std::vector<Wrapper>> delegates;
    return delegates;
}

std::set<EventManager::Key>& EventManager::Lookup() {
    static std::set<Key> lookup;
    return lookup;
}

void EventManager::Raise(const IEvent& e) {
    auto it = Delegates().find(typeid(e));
    if (it == Delegates().end()) return;
    // Handlers subscribed during this raise are past n and wait for the next one.
    const size_t n = it->second.size();
    ++sRaiseDepth;
    for (size_t i = 0; i < n; ++i) {
        // Copied because a handler that subscribes can reallocate the list mid-call.
        Wrapper w = it->second[i];
        if (w.id != 0) w.call(e);
    }
    --sRaiseDepth;
    if (sRaiseDepth == 0) std::erase_if(it->second, [](const Wrapper& w) { return w.id == 0; });
}

void EventManager::Reset() {
    Delegates().clear();
    Lookup().clear();
}

} // namespace Utils
