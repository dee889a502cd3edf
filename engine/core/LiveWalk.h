// A walk over the places of a list that are marked live, for lists where most entries sit switched off
// (pooled effects, inactive obstacles). The live places are kept in order and rebuilt by the next walk
// after any change; a change during a walk makes it go on place by place from where it is, since the
// change may lie further on. Entries added during a walk are past its end and wait for the next one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct LiveOrder {
    std::vector<uint32_t> places;
    bool stale = true;
};

template <typename T, typename Visit>
void WalkLive(const std::vector<T*>& items, const std::vector<uint8_t>& live, LiveOrder& order,
              Visit&& visit) {
    const size_t n = items.size();
    if (order.stale) {
        order.places.clear();
        for (size_t i = 0; i < n; ++i)
            if (live[i]) order.places.push_back(static_cast<uint32_t>(i));
        order.stale = false;
    }
    size_t next = 0;
    for (const uint32_t i : order.places) {
        if (order.stale) break;
        if (T* item = items[i]) visit(item);
        next = i + 1u;
    }
    if (!order.stale) return;
    for (size_t i = next; i < n; ++i)
        if (live[i])
            if (T* item = items[i]) visit(item);
}

} // namespace Engine
