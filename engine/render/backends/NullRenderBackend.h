// The backend of headless runs: no video at all and nothing drawn. Its output is the screen's headless
// resolution (Screen::SetHeadlessResolution), or a size of its own when given one.
#pragma once
#include "engine/render/RenderBackend.h"

namespace Engine {

class NullRenderBackend final : public RenderBackend {
public:
    /// A size of 0 follows the screen's headless resolution.
    explicit NullRenderBackend(int width = 0, int height = 0) : mWidth(width), mHeight(height) {}
    const char* name() const override { return "null"; }
    bool rasterizes() const override { return false; }
    void GetOutputSize(int& width, int& height) const override;
    TextureId CreateTexture(int, int, const uint8_t*, bool) override { return ++mNextTexture; }
    void UpdateTexture(TextureId, int, int, const uint8_t*) override {}
    void DestroyTexture(TextureId) override {}
    void SetClip(const PixelRect&) override {}
    void Clear(Color) override {}
    void DrawGeometry(TextureId, BlendMode, const RenderVertex*, int, const int*, int) override {}
    void Present() override {}

private:
    int mWidth;
    int mHeight;
    TextureId mNextTexture = 0;
};

} // namespace Engine
