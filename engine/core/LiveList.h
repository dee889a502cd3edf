// A list of pointers, each marked live or not, walked over its live places only: for lists where most
// entries sit switched off (pooled effects, inactive obstacles). The live places are kept in order and
// rebuilt by the next walk after any change; a change during a walk makes it go on place by place from
// where it is, since the change may lie further on. Entries added during a walk are past its end and
// wait for the next one; a removed entry leaves a gap until CloseGaps, so places do not move under a walk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

template <typename T> class LiveList {
public:
    size_t size() const { return mItems.size(); }
    /// The entry at a place; null in a gap.
    T* operator[](size_t place) const { return mItems[place]; }

    /// Adds at the end and returns the place.
    size_t Add(T* item, bool live) {
        mItems.push_back(item);
        mLive.push_back(live);
        mStale = true;
        return mItems.size() - 1;
    }
    void SetLive(size_t place, bool live) {
        mLive[place] = live;
        mStale = true;
    }
    /// Empties a place, leaving a gap.
    void Clear(size_t place) {
        mItems[place] = nullptr;
        mLive[place] = 0;
        mStale = true;
        mGaps = true;
    }
    /// Closes the gaps; moved(item, place) tells each entry its new place.
    template <typename Moved> void CloseGaps(Moved&& moved) {
        if (!mGaps) return;
        size_t kept = 0;
        for (size_t i = 0; i < mItems.size(); ++i) {
            if (!mItems[i]) continue;
            mItems[kept] = mItems[i];
            mLive[kept] = mLive[i];
            moved(mItems[kept], kept);
            ++kept;
        }
        mItems.resize(kept);
        mLive.resize(kept);
        mGaps = false;
        mStale = true;
    }
    /// Visits, in order, each entry live when the walk reaches it.
    template <typename Visit> void Walk(Visit&& visit) {
        const size_t n = mItems.size();
        if (mStale) {
            mOrder.clear();
            for (size_t i = 0; i < n; ++i)
                if (mLive[i]) mOrder.push_back(static_cast<uint32_t>(i));
            mStale = false;
        }
        size_t next = 0;
        for (const uint32_t i : mOrder) {
            if (mStale) break;
            if (T* item = mItems[i]) visit(item);
            next = i + 1u;
        }
        if (!mStale) return;
        for (size_t i = next; i < n; ++i)
            if (mLive[i])
                if (T* item = mItems[i]) visit(item);
    }

private:
    std::vector<T*> mItems;
    std::vector<uint8_t> mLive;
    std::vector<uint32_t> mOrder;
    bool mStale = true;
    bool mGaps = false;
};

} // namespace Engine
