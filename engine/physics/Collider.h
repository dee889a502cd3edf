// Base of the 3D colliders. 3D shapes serve only as trigger volumes (audio snapshot zones and what enters
// them); TriggerWorld3D tests them for overlap once per fixed step, without Box2D.
#pragma once
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace Engine {

class TriggerWorld3D;

class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports OnTriggerEnter/OnTriggerExit for every other 3D collider that overlaps it.
    bool isTrigger() const { return mIsTrigger; }
    void SetTrigger(bool trigger) { mIsTrigger = trigger; }
    /// World-space axis-aligned box around the shape.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TriggerWorld3D;
    TriggerWorld3D* mWorld = nullptr;
    bool mIsTrigger = false;
    int mListIndex = -1;
};

} // namespace Engine
