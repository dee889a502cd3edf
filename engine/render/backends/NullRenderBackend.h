// The backend of headless runs: no video at all, a fixed output size, and counters of what would have
// been drawn.
#pragma once
#include "engine/render/RenderBackend.h"

namespace Engine {

class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend(int width = 1280, int height = 720) : mWidth(width), mHeight(height) {}
    const char* name() const override { return "null"; }
    bool rasterizes() const override { return false; }
    void GetOutputSize(int& width, int& height) const override {
        width = mWidth;
        height = mHeight;
    }
    void SetOutputSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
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
