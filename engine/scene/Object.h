// Base of everything that lives in a scene: a name, an id, and a life token that Ref<T> reads.
#pragma once
#include "engine/scene/LifeHandle.h"
#include <cstdint>
#include <string>

namespace Engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    uint64_t instanceId() const { return mInstanceId; }
    const LifeHandle& lifeToken() const { return mLife; }
    /// True once Destroy was called on it (or an ancestor), even before the end of the frame.
    bool IsDestroying() const { return mDestroying; }

    /// Destroys a GameObject or a Component at the end of the frame.
    static void Destroy(Object* object);

protected:
    std::string mName;
    bool mDestroying = false;

private:
    friend class GameObject;
    uint64_t mInstanceId;
    LifeHandle mLife;
};

} // namespace Engine
