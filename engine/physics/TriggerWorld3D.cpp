// Pairwise bounds test of the 3D trigger volumes; the game has a few zones and one listener, so a plain
// double loop is enough.
#include "engine/physics/TriggerWorld3D.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include <algorithm>

namespace Engine {

// Tracks which 3D colliders overlap and reports the changes. FixedStep marks the known pairs
// unseen, tests every couple, and ends the pairs that stay unseen; Remove ends a leaving
// collider's pairs the same way. Both only queue events and then call Dispatch, so handlers run
// after the lists are up to date. Destroying the world clears the back pointers of the colliders
// still listed.
TriggerWorld3D::~TriggerWorld3D() {
    for (Collider* c : mColliders) {
        c->mWorld = nullptr;
        c->mListIndex = -1;
    }
}

void TriggerWorld3D::Add(Collider* c) {
    if (c->mWorld) return;
    c->mWorld = this;
    c->mListIndex = static_cast<int>(mColliders.size());
    mColliders.push_back(c);
}

// Fills the gap with the last pair, so k stays put after a removal: the pair moved into the slot
// has not been tested yet.
template <typename Pred> void TriggerWorld3D::EndPairsWhere(Pred pred) {
    for (size_t k = 0; k < mPairs.size();) {
        if (!pred(mPairs[k])) {
            ++k;
            continue;
        }
        mEvents.push_back({false, mPairs[k].a, mPairs[k].b});
        mPairs[k] = std::move(mPairs.back());
        mPairs.pop_back();
    }
}

void TriggerWorld3D::Remove(Collider* c) {
    if (c->mWorld != this) return;
    const auto i = static_cast<size_t>(c->mListIndex);
    // Removing index 1 of 4 moves the collider at index 3 into slot 1 and renumbers it, so every
    // mListIndex keeps matching its slot.
    mColliders[i] = mColliders.back();
    mColliders[i]->mListIndex = static_cast<int>(i);
    mColliders.pop_back();
    c->mWorld = nullptr;
    // Must follow the swap: when c is the last entry, the renumbering above writes to c itself.
    c->mListIndex = -1;
    // Compares raw pointers, so the match does not depend on the Refs still resolving while a
    // collider is being destroyed.
    EndPairsWhere([c](const Pair& p) { return p.rawA == c || p.rawB == c; });
    Dispatch();
}

bool TriggerWorld3D::Meets(const Collider* a, const Collider* b) const {
    if (!a->isTrigger() && !b->isTrigger()) return false;
    if (a->gameObject() == b->gameObject()) return false;
    return mLayers.Meets(a->gameObject()->layer, b->gameObject()->layer);
}

void TriggerWorld3D::FixedStep(float) {
    for (Pair& p : mPairs)
        p.seen = false;
    for (size_t i = 0; i < mColliders.size(); ++i) {
        // Starting at i + 1 visits each couple once: 4 colliders give 6 tests.
        for (size_t j = i + 1; j < mColliders.size(); ++j) {
            Collider* a = mColliders[i];
            Collider* b = mColliders[j];
            if (!Meets(a, b) || !a->bounds().Intersects(b->bounds())) continue;
            // Both orders are checked because Remove reorders the list. With X, A, B, removing X
            // leaves B, A, and the pair stored as A, B now comes up as B, A.
            auto it = std::find_if(mPairs.begin(), mPairs.end(), [&](const Pair& p) {
                return (p.rawA == a && p.rawB == b) || (p.rawA == b && p.rawB == a);
            });
            if (it != mPairs.end()) {
                it->seen = true;
                continue;
            }
            // Starts as seen, or the clean-up below would end it in the same step.
            mPairs.push_back({a, b, a, b, true});
            mEvents.push_back({true, a, b});
        }
    }
    EndPairsWhere([](const Pair& p) { return !p.seen; });
    Dispatch();
}

void TriggerWorld3D::Dispatch() {
    // A Remove called from a handler returns here, and the loop already running delivers its
    // exits.
    if (mDispatching) return;
    mDispatching = true;
    // Handlers may remove colliders, which queues more exits; they are delivered in this same pass.
    for (size_t i = 0; i < mEvents.size(); ++i) {
        // A copy, since a handler may queue events and make the vector reallocate.
        const Event e = mEvents[i];
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            // Once either collider is gone, the sides not yet told get no call.
            if (!self || !other) break;
            GameObject* g = self->gameObject();
            Ref<GameObject> alive(g);
            // The object and the component count are checked again on each pass, because a handler
            // may destroy the object or change its components.
            for (size_t k = 0; alive && k < g->components().size(); ++k) {
                Component* c = g->components()[k].get();
                if (!c->isActiveAndEnabled()) continue;
                if (e.enter)
                    c->OnTriggerEnter(other);
                else
                    c->OnTriggerExit(other);
            }
        }
    }
    mEvents.clear();
    mDispatching = false;
}

// Overlaps already running on these layers get their exits in the next FixedStep, not here.
void TriggerWorld3D::IgnoreLayerCollision(int la, int lb, bool ignore) {
    mLayers.SetIgnore(la, lb, ignore);
}

bool TriggerWorld3D::GetIgnoreLayerCollision(int la, int lb) const {
    return mLayers.IsIgnored(la, lb);
}

} // namespace Engine
