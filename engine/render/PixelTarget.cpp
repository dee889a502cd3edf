/*
 * Renders a camera's picture into a small texture and enlarges it onto the output. Begin picks the
 * layout, readies the texture and redirects drawing to it; FromOutput converts positions by that
 * layout; End applies the palette and returns drawing to the output. End belongs only after a
 * Begin that returned true.
 */
#include "engine/render/PixelTarget.h"
#include <algorithm>

namespace Engine {

PixelTarget::Layout PixelTarget::LayoutFor(const PixelRect& viewport, int rows) {
    Layout l;
    // For a 1000 x 702 viewport and 100 rows the scale is 7; rounding up gives 143 x 101 pixels,
    // which cover 1001 x 707 from (0, -2).
    l.scale = std::max(1, rows > 0 ? viewport.h / rows : 1);
    l.width = std::max(1, (viewport.w + l.scale - 1) / l.scale);
    l.height = std::max(1, (viewport.h + l.scale - 1) / l.scale);
    const int w = l.width * l.scale, h = l.height * l.scale;
    // The part of a pixel left over at the edges is split evenly between both sides.
    l.dest = {viewport.x - (w - viewport.w) / 2, viewport.y - (h - viewport.h) / 2, w, h};
    return l;
}

bool PixelTarget::Begin(RenderBackend& backend, const PixelRect& viewport, int rows, Color clear) {
    mLayout = LayoutFor(viewport, rows);
    if (mTexture == 0 || mTextureWidth != mLayout.width || mTextureHeight != mLayout.height) {
        Release(backend);
        mTexture = backend.CreateTargetTexture(mLayout.width, mLayout.height);
        // Release has zeroed the id and sizes, so the next Begin tries again.
        if (mTexture == 0) return false;
        mTextureWidth = mLayout.width;
        mTextureHeight = mLayout.height;
    }
    backend.SetTarget(mTexture);
    backend.SetClip({0, 0, mLayout.width, mLayout.height});
    backend.Clear(clear);
    return true;
}

Affine2 PixelTarget::FromOutput() const {
    const float s = 1.0f / static_cast<float>(mLayout.scale);
    return {s, 0, 0, s, -static_cast<float>(mLayout.dest.x) * s, -static_cast<float>(mLayout.dest.y) * s};
}

void PixelTarget::End(RenderBackend& backend, const PixelRect& clip, const std::vector<Color>& palette,
                      bool opaque) {
    mQuantizer.SetPalette(palette);
    if (!mQuantizer.empty()) {
        mPixels.resize(static_cast<size_t>(mLayout.width) * static_cast<size_t>(mLayout.height) * 4u);
        // Must run before SetTarget(0), as it reads the current target. If reading fails, the
        // picture is shown without the palette.
        if (backend.ReadTargetPixels(mLayout.width, mLayout.height, mPixels.data())) {
            mQuantizer.Apply(mPixels.data(), mPixels.size() / 4u);
            backend.UpdateTexture(mTexture, mLayout.width, mLayout.height, mPixels.data());
        }
    }
    backend.SetTarget(0);
    backend.SetClip(clip);
    backend.Blit(mTexture, mLayout.dest, !opaque);
}

void PixelTarget::Release(RenderBackend& backend) {
    if (mTexture != 0) backend.DestroyTexture(mTexture);
    mTexture = 0;
    mTextureWidth = mTextureHeight = 0;
}

} // namespace Engine
