// The overlap test for 3D trigger volumes, obtained with Runtime::GetSystem<TriggerWorld3D>(). Once per
// fixed step (after the 2D world) it compares the bounds of every trigger with every other 3D collider
// on a colliding layer, and delivers OnTriggerEnter/OnTriggerExit to the components of both objects.
// A collider that leaves (disabled, deactivated, destroyed) ends its overlaps with exits at once.
#pragma once
#include "engine/core/System.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/scene/Ref.h"
#include <vector>

namespace Engine {

class Collider;

class TriggerWorld3D : public System {
public:
    ~TriggerWorld3D() override;
    void FixedStep(float dt) override;
    int order() const override { return -10; }

    /// Collision matrix between object layers (0..31); all pairs meet by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Called by the colliders as they join and leave.
    void Add(Collider* collider);
    void Remove(Collider* collider);

private:
    struct Pair {
        Ref<Collider> a, b;
        Collider* rawA = nullptr;
        Collider* rawB = nullptr;
        bool seen = false;
    };
    struct Event {
        bool enter = true;
        Ref<Collider> a, b;
    };
    bool Meets(const Collider* a, const Collider* b) const;
    void Dispatch();
    /// Removes the matching pairs, queueing an exit for each.
    template <typename Pred> void EndPairsWhere(Pred pred);

    std::vector<Collider*> mColliders;
    std::vector<Pair> mPairs;
    std::vector<Event> mEvents;
    LayerMatrix mLayers;
    bool mDispatching = false;
};

} // namespace Engine
