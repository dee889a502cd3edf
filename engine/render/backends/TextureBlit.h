// Textured rectangles written straight into 32-bit pixels, for SDL's software renderer: scaling with
// filtering there goes through scratch surfaces the size of the destination for every copy (the light
// map makes one of the whole screen each frame), and a copy whose tint changes rebuilds its blit map.
// Here a row of the rectangle is sampled, tinted and blended at a time, with the blend formulas SDL
// uses, so the picture stays as SDL draws it.
#pragma once
#include "engine/render/RenderBackend.h"
#include "engine/render/backends/TriangleFill.h"
#include <cstdint>
#include <vector>

namespace Engine {

/// Straight-alpha RGBA8 texels in memory order R, G, B, A; row 0 at the top.
struct TexelView {
    const uint8_t* texels = nullptr;
    int pitch = 0; ///< bytes per row
    int width = 0, height = 0;
};

/// SDL's blend modes, as the software renderer computes them per channel.
enum class TexelBlend : uint8_t {
    Copy,     ///< target = source
    Blend,    ///< target = source × alpha + target × (1 − alpha)
    Add,      ///< target += source × alpha, clamped
    Modulate, ///< target ×= source
    Multiply, ///< target = source × target + target × (1 − alpha), clamped
};

/// One textured rectangle: `source` texels drawn into `dest` output pixels, tinted by `tint` (RGBA
/// bytes), filtered linearly when scaled and smooth, else the nearest texel.
struct TexturedRect {
    PixelRect source;
    PixelRect dest;
    uint8_t tint[4] = {255, 255, 255, 255};
    TexelBlend blend = TexelBlend::Blend;
    bool smooth = false;
};

class TextureBlitter {
public:
    /// Whether the target's channel layout is one drawn here (8-bit channels, green in the middle).
    static bool Handles(const PixelSurface& target);
    /// Draws the rectangle over the pixels inside `clip`; rectangles reaching outside the texture or
    /// of no size draw nothing.
    void Draw(const PixelSurface& target, const PixelRect& clip, const TexelView& texture,
              const TexturedRect& rect);

    /// Where an output column samples the source row: a texel, the next one and the next one's weight
    /// in 1/256.
    struct Sample {
        int at, next;
        unsigned weight;
    };

private:
    /// Texture row `textureRow` sampled at the output columns into `out`, noted in `outRow`.
    void StretchRow(const TexelView& texture, int firstColumn, int textureRow, std::vector<uint32_t>& out,
                    int& outRow);

    std::vector<uint32_t> mRow; ///< one row of tinted source colours, R in the low byte
    /// The texture rows above and below the current output row, stretched to the output's width.
    std::vector<uint32_t> mUpper, mLower;
    int mUpperRow = -1, mLowerRow = -1;
    std::vector<Sample> mColumns;
};

} // namespace Engine
