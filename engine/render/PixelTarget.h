// A camera's low-resolution picture (pixel art): the camera draws into a small target texture whose
// pixels are whole multiples of output pixels; the picture is then snapped to the camera's palette and
// scaled up with nearest filtering over the camera's viewport. The grid covers the viewport at any
// aspect, centred, so the camera's world-to-screen map (and with it touch input) stays as it is.
#pragma once
#include "engine/render/PaletteQuantizer.h"
#include "engine/render/RenderBackend.h"
#include <vector>

namespace Engine {

class PixelTarget {
public:
    /// Where the picture goes for a viewport (output pixels, origin top-left) and a wished-for number
    /// of rows: the largest whole scale that keeps at least `rows` rows, the picture's size in its own
    /// pixels, and its scaled rectangle on the output (at least the viewport, centred on it).
    struct Layout {
        int scale = 1;
        int width = 0, height = 0;
        PixelRect dest;
    };
    static Layout LayoutFor(const PixelRect& viewport, int rows);

    /// Sends drawing to the target for this viewport, cleared to `clear`; makes the texture again when
    /// the layout's size changed. False (and drawing left on the output) when the backend has no targets.
    bool Begin(RenderBackend& backend, const PixelRect& viewport, int rows, Color clear);
    /// Output pixels (origin top-left) to target pixels: compose it after a world-to-output map.
    Affine2 FromOutput() const;
    const Layout& layout() const { return mLayout; }
    /// Snaps the picture to `palette` (none when empty), then draws it scaled within `clip` of the output.
    void End(RenderBackend& backend, const PixelRect& clip, const std::vector<Color>& palette, bool opaque);
    /// Frees the texture (when the camera goes).
    void Release(RenderBackend& backend);
    /// Forgets the texture without freeing it (the backend that held it is gone).
    void Forget() { mTexture = 0; }

private:
    Layout mLayout;
    TextureId mTexture = 0;
    int mTextureWidth = 0, mTextureHeight = 0;
    std::vector<uint8_t> mPixels;
    PaletteQuantizer mQuantizer;
};

} // namespace Engine
