// Non-owning reference that reads as null once its target is destroyed. Use it wherever a pointer
// could outlive what it points to (statics, subscriptions across scenes, pooled objects).
#pragma once
#include "engine/scene/Object.h"

namespace Engine {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        mTarget = target;
        if (target)
            mLife = static_cast<const Object*>(target)->lifeToken();
        else
            mLife = nullptr;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    /// The target, or null when it was never set or is destroyed.
    T* get() const { return mLife.alive() ? mTarget : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* mTarget = nullptr;
    LifeHandle mLife;
};

} // namespace Engine
