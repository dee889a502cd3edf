// The font's glyphs by key, in one open-addressed array: emptying it when the atlas starts over keeps
// its storage, so filling it again to an earlier size takes no memory from the heap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// A glyph's place in the atlas and its metrics in pixels; the bitmap spans the line from its top.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
};

class GlyphTable {
public:
    /// Room for `glyphs` before the first growth.
    explicit GlyphTable(size_t glyphs = 1024);

    /// The glyph under `key`, or null. A pointer lasts until the next Insert or Clear.
    const Glyph* Find(uint64_t key) const;
    /// Stores the glyph under a key not yet in the table; grows (and moves every glyph) when half full.
    const Glyph& Insert(uint64_t key, const Glyph& glyph);
    /// Forgets every glyph; the storage stays.
    void Clear();
    size_t size() const { return mCount; }
    /// Slots held, used or not.
    size_t capacity() const { return mSlots.size(); }

private:
    static constexpr uint64_t EMPTY = ~0ull;
    struct Slot {
        uint64_t key = EMPTY;
        Glyph glyph;
    };
    size_t SlotOf(uint64_t key) const;
    void Grow();

    std::vector<Slot> mSlots;
    size_t mCount = 0;
};

} // namespace Engine
