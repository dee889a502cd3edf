/*
 * Draws one scaled, tinted and blended textured rectangle into 32-bit pixels, one output row at a
 * time. Draw clips the rectangle, works out once which texel each output column samples, then for
 * each row fills mRow with source colours, tints them and hands them to a row blender picked from
 * the target's channel layout. Source colours keep R in the low byte throughout; only the blender
 * knows the target's channel order. When filtering, two stretched texture rows are cached in the
 * blitter and reused between output rows, so one blitter's calls must not overlap.
 */
#include "engine/render/backends/TextureBlit.h"
#include "engine/render/backends/RowTargets.h"
#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

constexpr unsigned Channel(uint32_t c, int i) {
    return (c >> (8 * i)) & 255u;
}
constexpr uint32_t Pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
uint32_t Load(const uint8_t* t) {
    return Pack(t[0], t[1], t[2], t[3]);
}
/// p + (q − p) × w / 256 in each channel, two channels at a time.
uint32_t Lerp(uint32_t p, uint32_t q, unsigned w) {
    // With w from 0 to 255 the two weights add up to 256, so a lane reaches at most 255 × 256 =
    // 65280 and never carries into its neighbour. For 100 and 200 at w = 64: (100 × 192 + 200 ×
    // 64) >> 8 = 125.
    const uint32_t keep = 256u - w;
    const uint32_t rb = (((p & 0x00FF00FFu) * keep + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ga = ((((p >> 8) & 0x00FF00FFu) * keep + ((q >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ga << 8);
}

using Sample = TextureBlitter::Sample;

/// Where output pixel `i` of `count` samples a source span of `size` texels from `first`.
Sample Linear(int i, int count, int first, int size) {
    // Pixel centres are mapped to texel centres, hence the two halves. With 2 texels over 4
    // pixels, pixel 1 gives 0.25: texel 0, next 1, weight 64.
    const float s =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(size) / static_cast<float>(count) - 0.5f;
    // Clamping repeats the border texels: in the same example pixel 0 gives -0.25, which becomes
    // 0, and pixel 3 gives 1.25, which becomes 1 with weight 0.
    const float c = std::clamp(s, 0.0f, static_cast<float>(size - 1));
    const int at = static_cast<int>(c);
    return {first + at, first + std::min(at + 1, size - 1),
            static_cast<unsigned>((c - static_cast<float>(at)) * 256.0f)};
}
int Nearest(int i, int count, int first, int size) {
    // The product is taken in 64 bits so that large sizes can't overflow.
    return first + std::min(size - 1, static_cast<int>(static_cast<long long>(i) * size / count));
}

ROW_TARGETS void LerpRows(const uint32_t* upper, const uint32_t* lower, uint32_t* out, int count,
                          unsigned w) {
    for (int x = 0; x < count; ++x)
        out[x] = Lerp(upper[x], lower[x], w);
}

/// Blends a row of tinted source colours into the target row, as SDL's blitters do; the target's
/// channel places are constants so that the loop vectorises.
template <TexelBlend MODE, int R, int G, int B, bool ALPHA>
ROW_TARGETS void BlendRow(const uint32_t* src, uint32_t* dst, int count) {
    constexpr int shift[4] = {R, G, B, 24};
    for (int x = 0; x < count; ++x) {
        const uint32_t c = src[x], d = dst[x];
        const unsigned sa = Channel(c, 3);
        uint32_t out = 0;
        // Without target alpha the top byte is left out of the loop and written as zero.
        for (int i = 0; i < (ALPHA ? 4 : 3); ++i) {
            const unsigned sc = Channel(c, i), dc = (d >> shift[i]) & 255u;
            unsigned v = sc;
            // Each product is divided and truncated separately. Source 200 at alpha 128 over 100
            // gives 100 + 49 = 149. The sum can't pass 255 here, whereas Add and Multiply need the
            // clamp, as a larger value would spill into the next channel when shifted.
            if constexpr (MODE == TexelBlend::Blend)
                v = (i == 3 ? sa : sc * sa / 255u) + (255u - sa) * dc / 255u;
            else if constexpr (MODE == TexelBlend::Add)
                v = std::min(255u, (i == 3 ? 0u : sc * sa / 255u) + dc);
            else if constexpr (MODE == TexelBlend::Modulate)
                v = i == 3 ? dc : sc * dc / 255u;
            else if constexpr (MODE == TexelBlend::Multiply)
                v = i == 3 ? dc : std::min(255u, (sc + 255u - sa) * dc / 255u);
            out |= v << shift[i];
        }
        dst[x] = out;
    }
}

template <int R, int G, int B, bool ALPHA>
void BlendRowAs(TexelBlend mode, const uint32_t* src, uint32_t* dst, int count) {
    // The mode is resolved once per row, which keeps the choice out of the pixel loop.
    switch (mode) {
    case TexelBlend::Copy:
        return BlendRow<TexelBlend::Copy, R, G, B, ALPHA>(src, dst, count);
    case TexelBlend::Blend:
        return BlendRow<TexelBlend::Blend, R, G, B, ALPHA>(src, dst, count);
    case TexelBlend::Add:
        return BlendRow<TexelBlend::Add, R, G, B, ALPHA>(src, dst, count);
    case TexelBlend::Modulate:
        return BlendRow<TexelBlend::Modulate, R, G, B, ALPHA>(src, dst, count);
    case TexelBlend::Multiply:
        return BlendRow<TexelBlend::Multiply, R, G, B, ALPHA>(src, dst, count);
    }
}

using RowBlender = void (*)(TexelBlend, const uint32_t*, uint32_t*, int);

/// The row blender for the target's channel places; null for a layout not handled here.
RowBlender BlenderFor(const PixelSurface& s) {
    // BlendRow has alpha fixed at bit 24, so any other alpha place must be refused.
    if (s.gShift != 8 || (s.hasAlpha && s.aShift != 24)) return nullptr;
    if (s.rShift == 16 && s.bShift == 0)
        return s.hasAlpha ? BlendRowAs<16, 8, 0, true> : BlendRowAs<16, 8, 0, false>;
    if (s.rShift == 0 && s.bShift == 16)
        return s.hasAlpha ? BlendRowAs<0, 8, 16, true> : BlendRowAs<0, 8, 16, false>;
    return nullptr;
}

} // namespace

void TextureBlitter::StretchRow(const TexelView& texture, int firstColumn, int textureRow,
                                std::vector<uint32_t>& out, int& outRow) {
    // The two rows may swap roles rather than be stretched again.
    if (textureRow == mLowerRow && &out == &mUpper) {
        // Swapping the row numbers along with the pixels also updates `outRow`, which refers to
        // mUpperRow. The old upper row lands in mLower, and Draw then replaces it if it isn't the
        // one needed.
        std::swap(mUpper, mLower);
        std::swap(mUpperRow, mLowerRow);
        return;
    }
    const uint8_t* row = texture.texels + static_cast<ptrdiff_t>(textureRow) * texture.pitch;
    auto texel = [&](int t) { return Load(row + static_cast<ptrdiff_t>(firstColumn + t) * 4); };
    for (size_t k = 0; k < out.size(); ++k) {
        const Sample& sx = mColumns[k];
        out[k] = Lerp(texel(sx.at), texel(sx.next), sx.weight);
    }
    outRow = textureRow;
}

bool TextureBlitter::Handles(const PixelSurface& target) {
    // Draw uses the same lookup, so the two can't disagree about a layout.
    return BlenderFor(target) != nullptr;
}

void TextureBlitter::Draw(const PixelSurface& target, const PixelRect& clip, const TexelView& texture,
                          const TexturedRect& rect) {
    const RowBlender blendRow = BlenderFor(target);
    if (!blendRow) return;
    const PixelRect& src = rect.source;
    const PixelRect& dst = rect.dest;
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > texture.width || src.y + src.h > texture.height)
        return;
    const int x0 = std::max({0, clip.x, dst.x}), y0 = std::max({0, clip.y, dst.y});
    const int x1 = std::min({target.width, clip.x + clip.w, dst.x + dst.w});
    const int y1 = std::min({target.height, clip.y + clip.h, dst.y + dst.h});
    if (x0 >= x1 || y0 >= y1) return;
    const int count = x1 - x0;
    const bool same = src.w == dst.w && src.h == dst.h;
    const bool linear = rect.smooth && !same;
    mRow.resize(static_cast<size_t>(count));
    // Every row samples the same columns.
    mColumns.resize(static_cast<size_t>(count));
    for (int x = x0; x < x1; ++x) {
        // Counted from the unclipped edge, so clipping hides pixels without shifting the sampling.
        // Columns are relative to the source rectangle; src.x is added when texels are read.
        const int j = x - dst.x;
        mColumns[static_cast<size_t>(x - x0)] =
            linear ? Linear(j, dst.w, 0, src.w) : Sample{same ? j : Nearest(j, dst.w, 0, src.w), 0, 0};
    }
    if (linear) {
        mUpper.resize(static_cast<size_t>(count));
        mLower.resize(static_cast<size_t>(count));
        // Cached rows are valid only for this call's texture and columns; -1 matches no texture
        // row.
        mUpperRow = mLowerRow = -1;
    }
    const unsigned tint[4] = {rect.tint[0], rect.tint[1], rect.tint[2], rect.tint[3]};
    // The AND of four bytes is 255 only when all of them are 255.
    const bool tinted = (tint[0] & tint[1] & tint[2] & tint[3]) != 255u;
    auto texel = [&](int tx, int ty) {
        return Load(texture.texels + static_cast<ptrdiff_t>(ty) * texture.pitch +
                    static_cast<ptrdiff_t>(tx) * 4);
    };
    for (int y = y0; y < y1; ++y) {
        const int i = y - dst.y;
        if (linear) {
            // Texture rows stretched across once each, kept while output rows fall between the same two;
            // then each output row blends those two with one weight.
            const Sample sy = Linear(i, dst.h, src.y, src.h);
            // Upper goes first so it can take over the old lower row: moving from rows 3 and 4 to
            // 4 and 5 swaps row 4 up and stretches only row 5.
            if (sy.at != mUpperRow) StretchRow(texture, src.x, sy.at, mUpper, mUpperRow);
            if (sy.next != mLowerRow) StretchRow(texture, src.x, sy.next, mLower, mLowerRow);
            LerpRows(mUpper.data(), mLower.data(), mRow.data(), count, sy.weight);
        } else {
            const int ty = same ? src.y + i : Nearest(i, dst.h, src.y, src.h);
            for (int k = 0; k < count; ++k)
                mRow[static_cast<size_t>(k)] = texel(src.x + mColumns[static_cast<size_t>(k)].at, ty);
        }
        // Tinting comes before blending, so the tint's alpha also scales the alpha that the blend
        // uses.
        if (tinted)
            for (uint32_t& c : mRow)
                c = Pack(Channel(c, 0) * tint[0] / 255u, Channel(c, 1) * tint[1] / 255u,
                         Channel(c, 2) * tint[2] / 255u, Channel(c, 3) * tint[3] / 255u);
        // The pitch is in bytes, so the row offset is applied before the cast and x0 after it, in
        // pixels.
        auto* row =
            reinterpret_cast<uint32_t*>(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch) + x0;
        blendRow(rect.blend, mRow.data(), row, count);
    }
}

} // namespace Engine
