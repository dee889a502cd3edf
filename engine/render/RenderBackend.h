// What a renderer backend does, as a small table of virtual functions: textures, clipping, clears,
// indexed triangle lists and target textures (low-resolution pictures). The SDL backend draws with
// SDL_RenderGeometry; the null backend counts calls and draws nothing, for headless runs.
#pragma once
#include "engine/base/Color.h"
#include "engine/render/DrawList.h"
#include <cstdint>

namespace Engine {

/// Pixel rectangle of the output, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

using TextureId = uint32_t; ///< 0 means no texture.

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    /// False when nothing is drawn (headless); text and lights skip their pixel work then.
    virtual bool rasterizes() const = 0;
    /// Output size in pixels.
    virtual void GetOutputSize(int& width, int& height) const = 0;
    /// Makes a texture from straight-alpha RGBA8 pixels, filtered linearly when smooth; 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) = 0;
    virtual void UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    /// Limits drawing to the rectangle (a camera's viewport).
    virtual void SetClip(const PixelRect& rect) = 0;
    /// Fills the clip rectangle with the colour.
    virtual void Clear(Color color) = 0;
    virtual void DrawGeometry(TextureId texture, BlendMode blend, const RenderVertex* vertices,
                              int vertexCount, const int* indices, int indexCount) = 0;
    /// Makes a texture that drawing can go to, shown scaled with nearest filtering; 0 when the
    /// backend has none (the null backend).
    virtual TextureId CreateTargetTexture(int /*width*/, int /*height*/) { return 0; }
    /// Sends drawing (clip, clears, geometry) to a target texture, or back to the output with 0. The
    /// output size keeps reporting the output.
    virtual void SetTarget(TextureId /*target*/) {}
    /// Reads the current target's top-left width x height pixels as RGBA8; false when it cannot.
    virtual bool ReadTargetPixels(int /*width*/, int /*height*/, uint8_t* /*rgba*/) { return false; }
    /// Draws a whole texture into a rectangle of the current target, blended or copied as it is.
    virtual void Blit(TextureId /*texture*/, const PixelRect& /*dest*/, bool /*blend*/) {}
    /// Shows the frame.
    virtual void Present() = 0;
};

} // namespace Engine
