/*
 * Maps RGB colours to a palette through a precomputed table. SetPalette stores the index of the
 * nearest palette entry for each of 32 x 32 x 32 cells; Apply and Nearest then look up a pixel's
 * cell and fetch that entry's bytes. With an empty palette both leave colours unchanged, which
 * also keeps them from indexing an empty table.
 */
#include "engine/render/PaletteQuantizer.h"
#include "engine/render/DrawList.h"
#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {
// Distance weighted towards green, where the eye tells shades apart best.
int Distance(int r, int g, int b, const std::array<uint8_t, 3>& c) {
    const int dr = r - c[0], dg = g - c[1], db = b - c[2];
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}
} // namespace

void PaletteQuantizer::SetPalette(const std::vector<Color>& palette) {
    // Indices are bytes: a palette longer than 256 colours keeps its first 256.
    const auto end = palette.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(palette.size(), 256));
    // The sizes are compared first because std::equal reads as many entries of mColors as the
    // palette has.
    const bool same = static_cast<size_t>(end - palette.begin()) == mColors.size() &&
                      std::equal(palette.begin(), end, mColors.begin(),
                                 [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; });
    if (same) return;
    mColors.assign(palette.begin(), end);
    mBytes.clear();
    for (Color c : mColors)
        mBytes.push_back({ColorByte(c.r), ColorByte(c.g), ColorByte(c.b)});
    if (mColors.empty()) {
        mTable.clear();
        return;
    }
    mTable.assign(size_t{32} * 32 * 32, 0);
    for (int r = 0; r < 32; ++r)
        for (int g = 0; g < 32; ++g)
            for (int b = 0; b < 32; ++b) {
                // The centre of the cell stands for all of it.
                const int cr = r * 8 + 4, cg = g * 8 + 4, cb = b * 8 + 4;
                size_t best = 0;
                // Strictly less keeps the lower index on a tie, so of two equal colours the
                // earlier entry wins.
                for (size_t i = 1; i < mBytes.size(); ++i)
                    if (Distance(cr, cg, cb, mBytes[i]) < Distance(cr, cg, cb, mBytes[best])) best = i;
                // Same packing as Cell: (255, 0, 8) falls in cell (31, 0, 1), index 31 * 1024 + 1
                // = 31745.
                mTable[static_cast<size_t>((r << 10) | (g << 5) | b)] = static_cast<uint8_t>(best);
            }
}

std::array<uint8_t, 3> PaletteQuantizer::Nearest(uint8_t r, uint8_t g, uint8_t b) const {
    if (mColors.empty()) return {r, g, b};
    return mBytes[mTable[Cell(r, g, b)]];
}

void PaletteQuantizer::Apply(uint8_t* rgba, size_t count) const {
    if (mColors.empty()) return;
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        const std::array<uint8_t, 3>& c = mBytes[mTable[Cell(rgba[0], rgba[1], rgba[2])]];
        rgba[0] = c[0];
        rgba[1] = c[1];
        rgba[2] = c[2];
    }
}

} // namespace Engine
