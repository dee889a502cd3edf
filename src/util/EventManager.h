// Process-wide event bus keyed by the exact event class. A handler is an EventDelegate<T>: its identity
// is the delegate object's id, so subscribing the same delegate twice has no effect.
#pragma once
#include "util/IEvent.h"
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <typeindex>
#include <vector>

namespace Utils {

/// A handler of events of class T. Copies share the identity of the original.
template <typename T> class EventDelegate {
public:
    EventDelegate() = default;
    explicit EventDelegate(std::function<void(const T&)> fn) : mId(NextDelegateId()), mFn(std::move(fn)) {}
    uint64_t id() const { return mId; }
    void operator()(const T& e) const { mFn(e); }
    explicit operator bool() const { return mId != 0 && mFn; }

private:
    static uint64_t NextDelegateId() {
        static uint64_t next = 0;
        return ++next;
    }
    uint64_t mId = 0;
    std::function<void(const T&)> mFn;
};

class EventManager {
public:
    /// Adds the handler for events of class T; a handler already subscribed is not added again.
    template <typename T> static void Subscribe(const EventDelegate<T>& del) {
        if (!del || Lookup().count(Key{typeid(T), del.id()})) return;
        Lookup().insert(Key{typeid(T), del.id()});
        Delegates()[typeid(T)].push_back(
            {del.id(), [del](const IEvent& e) { del(static_cast<const T&>(e)); }});
    }
    /// Removes the handler; unknown handlers are ignored.
    template <typename T> static void Unsubscribe(const EventDelegate<T>& del) {
        if (!Lookup().erase(Key{typeid(T), del.id()})) return;
        auto& chain = Delegates()[typeid(T)];
        for (auto& w : chain)
            if (w.id == del.id()) w.id = 0;
        if (sRaiseDepth == 0) std::erase_if(chain, [](const Wrapper& w) { return w.id == 0; });
    }
    /// Delivers the event to the handlers of its exact run-time class, in subscription order.
    static void Raise(const IEvent& e);
    /// Forgets every subscription (tests, and a fresh start of the game).
    static void Reset();

private:
    struct Wrapper {
        uint64_t id;
        std::function<void(const IEvent&)> call;
    };
    struct Key {
        std::type_index type;
        uint64_t id;
        bool operator<(const Key& o) const { return type != o.type ? type < o.type : id < o.id; }
    };
    static std::map<std::type_index, std::vector<Wrapper>>& Delegates();
    static std::set<Key>& Lookup();
    static inline int sRaiseDepth = 0;
};

} // namespace Utils
