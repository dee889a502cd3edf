// Multicast callback list. Handlers may add or remove handlers while the event is raised: an added
// handler is first called on the next raise, a removed one is not called again, even in this raise.
// A handler may also destroy the object that owns the event; the raise then stops.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

namespace Engine {

/// Identifies one subscription so that it can be removed.
using EventToken = uint64_t;

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    /// Copies the handlers; a raise in progress stays with the original.
    Event(const Event& o) : mHandlers(o.mHandlers), mNextToken(o.mNextToken), mDirty(o.mDirty) {}
    Event& operator=(const Event& o) {
        mHandlers = o.mHandlers;
        mNextToken = o.mNextToken;
        mDirty = o.mDirty;
        return *this;
    }
    ~Event() {
        if (mDestroyed) *mDestroyed = true;
    }

    /// Adds a handler and returns its token.
    EventToken Add(Handler h) {
        EventToken t = ++mNextToken;
        mHandlers.push_back({t, std::move(h)});
        return t;
    }
    EventToken operator+=(Handler h) { return Add(std::move(h)); }
    /// Removes the handler with this token; unknown tokens are ignored.
    void Remove(EventToken t) {
        for (auto& e : mHandlers)
            if (e.token == t) {
                e.token = 0;
                mDirty = true;
            }
        if (mDepth == 0) Compact();
    }
    void operator-=(EventToken t) { Remove(t); }
    void Clear() {
        for (auto& e : mHandlers)
            e.token = 0;
        mDirty = true;
        if (mDepth == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : mHandlers)
            n += e.token != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    /// Calls every handler present when the raise began and not removed since.
    void Invoke(Args... args) {
        const size_t n = mHandlers.size();
        bool destroyed = false;
        bool* outer = mDestroyed;
        mDestroyed = &destroyed;
        ++mDepth;
        for (size_t i = 0; i < n; ++i) {
            if (mHandlers[i].token == 0) continue;
            // A deque keeps this handler in place even if it adds handlers while it runs.
            mHandlers[i].handler(args...);
            if (destroyed) {
                if (outer) *outer = true; // tell the raises further out, too
                return;
            }
        }
        mDestroyed = outer;
        if (--mDepth == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    void Compact() {
        if (!mDirty) return;
        std::erase_if(mHandlers, [](const Entry& e) { return e.token == 0; });
        mDirty = false;
    }
    std::deque<Entry> mHandlers;
    EventToken mNextToken = 0;
    int mDepth = 0;
    bool mDirty = false;
    /// Set by the destructor while a raise is running, so the raise stops touching this object.
    bool* mDestroyed = nullptr;
};

} // namespace Engine
