// What a renderer backend does, as a small table of virtual functions: textures, clipping, clears and
// indexed triangle lists. The SDL backend draws with SDL_RenderGeometry; the null backend counts calls
// and draws nothing, for headless runs.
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
    /// Shows the frame.
    virtual void Present() = 0;
};

} // namespace Engine
