/*
 * Open-addressed hash table with linear probing: SlotOf finds either the key's slot or the empty
 * one where it belongs, and Find, Insert and Grow all build on it.
 */
#include "engine/render/GlyphTable.h"
#include <bit>
#include <utility>

namespace Engine {

// A power of two, since SlotOf masks with size - 1: 5 glyphs ask for 10 slots and get 16.
GlyphTable::GlyphTable(size_t glyphs) : mSlots(std::bit_ceil(glyphs < 4 ? size_t{8} : glyphs * 2)) {}

size_t GlyphTable::SlotOf(uint64_t key) const {
    // Keys differ mostly in their high bits (the code point): mix them all into the slot number.
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    const size_t mask = mSlots.size() - 1;
    size_t i = static_cast<size_t>(h >> 32) & mask;
    // Ends because Insert keeps at least half the slots empty.
    while (mSlots[i].key != EMPTY && mSlots[i].key != key)
        i = (i + 1) & mask;
    return i;
}

const Glyph* GlyphTable::Find(uint64_t key) const {
    const Slot& s = mSlots[SlotOf(key)];
    return s.key == key ? &s.glyph : nullptr;
}

const Glyph& GlyphTable::Insert(uint64_t key, const Glyph& glyph) {
    if ((mCount + 1) * 2 > mSlots.size()) Grow();
    Slot& s = mSlots[SlotOf(key)];
    if (s.key != key) ++mCount;
    s.key = key;
    s.glyph = glyph;
    return s.glyph;
}

void GlyphTable::Clear() {
    for (Slot& s : mSlots)
        s.key = EMPTY;
    mCount = 0;
}

void GlyphTable::Grow() {
    std::vector<Slot> old(mSlots.size() * 2);
    std::swap(old, mSlots);
    for (const Slot& s : old)
        if (s.key != EMPTY) mSlots[SlotOf(s.key)] = s;
}

} // namespace Engine
