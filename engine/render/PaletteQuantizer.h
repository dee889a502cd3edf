// Snaps pixels to the nearest colour of a small palette (pixel-art looks): a table over 5 bits per
// channel, built once per palette, turns each pixel into a palette colour with one look-up.
#pragma once
#include "engine/base/Color.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class PaletteQuantizer {
public:
    /// Makes the table for these colours (their alpha is ignored; up to 256 colours, more are left out);
    /// an empty palette leaves pixels be.
    /// Building again with the same colours does nothing.
    void SetPalette(const std::vector<Color>& palette);
    bool empty() const { return mColors.empty(); }
    /// Replaces the colour of each of `count` RGBA8 pixels by its nearest palette colour; alpha is kept.
    void Apply(uint8_t* rgba, size_t count) const;
    /// The palette colour a single RGB value becomes.
    std::array<uint8_t, 3> Nearest(uint8_t r, uint8_t g, uint8_t b) const;

private:
    static size_t Cell(uint8_t r, uint8_t g, uint8_t b) {
        return (static_cast<size_t>(r >> 3) << 10) | (static_cast<size_t>(g >> 3) << 5) | (b >> 3);
    }
    std::vector<Color> mColors;
    std::vector<std::array<uint8_t, 3>> mBytes;
    std::vector<uint8_t> mTable; ///< palette index by 5-bit cell
};

} // namespace Engine
