// A list of pointers, each marked live or not, walked over its live places only: for lists where most
// entries sit switched off (pooled effects, inactive obstacles). The live places are kept in order: a
// change between walks updates them in place. During a walk an entry that goes off or away leaves a hole
// in the order, closed when the walk ends; one that comes on leaves the order to the next walk's rebuild
// and makes this one go on place by place from where it is, since it may lie further on. Entries added
// during a walk are past its end and wait for the next one; a removed entry leaves a gap until CloseGaps,
// so places do not move under a walk.
#pragma once
#include <algorithm>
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
        const size_t place = mItems.size();
        mItems.push_back(item);
        mLive.push_back(live);
        // The last place: the order stays sorted with it at the end.
        if (live && item) Changed([&] { mOrder.push_back({item, static_cast<uint32_t>(place)}); });
        return place;
    }
    void SetLive(size_t place, bool live) {
        if (static_cast<bool>(mLive[place]) == live) return;
        mLive[place] = live;
        if (!mItems[place]) return;
        if (!live) return Unlist(place);
        Changed([&] { mOrder.insert(Find(place), {mItems[place], static_cast<uint32_t>(place)}); });
    }
    /// Empties a place, leaving a gap.
    void Clear(size_t place) {
        const bool listed = mLive[place] && mItems[place];
        mItems[place] = nullptr;
        mLive[place] = 0;
        mGaps = true;
        if (listed) Unlist(place);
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
                if (mLive[i] && mItems[i]) mOrder.push_back({mItems[i], static_cast<uint32_t>(i)});
            mStale = false;
        }
        const bool outer = !mWalking;
        mWalking = true;
        // The order holds the entries themselves; any change (the only thing that could make one of
        // them stale) is looked for after each visit, and the rest of the walk then reads the places.
        size_t next = n;
        for (const Live& live : mOrder) {
            if (!live.item) continue; // gone off during this walk
            visit(live.item);
            if (mStale) [[unlikely]] {
                next = live.place + 1u;
                break;
            }
        }
        for (size_t i = next; i < n; ++i)
            if (mLive[i])
                if (T* item = mItems[i]) visit(item);
        if (!outer) return;
        mWalking = false;
        if (mHoles) {
            std::erase_if(mOrder, [](const Live& l) { return !l.item; });
            mHoles = false;
        }
    }

private:
    struct Live {
        T* item;
        uint32_t place;
    };
    /// Applies a change to the order between walks; during a walk (or while it is stale anyway) the
    /// next walk rebuilds it.
    template <typename Edit> void Changed(Edit&& edit) {
        if (mStale) return;
        if (mWalking) {
            mStale = true;
            return;
        }
        edit();
    }
    /// Takes a listed entry out of the order; during a walk it leaves a hole, which the walks pass over.
    void Unlist(size_t place) {
        if (mStale) return;
        const auto it = Find(place);
        if (mWalking) {
            it->item = nullptr;
            mHoles = true;
        } else {
            mOrder.erase(it);
        }
    }
    typename std::vector<Live>::iterator Find(size_t place) {
        return std::lower_bound(mOrder.begin(), mOrder.end(), place,
                                [](const Live& l, size_t p) { return l.place < p; });
    }

    std::vector<T*> mItems;
    std::vector<uint8_t> mLive;
    std::vector<Live> mOrder;
    bool mStale = true;
    bool mGaps = false;
    bool mWalking = false;
    bool mHoles = false;
};

} // namespace Engine
