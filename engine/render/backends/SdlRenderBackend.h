// The SDL_Renderer backend: batches go out through SDL_RenderGeometry. Works with the accelerated
// renderers and with the software renderer of offscreen runs (screenshots).
#pragma once
#include "engine/render/RenderBackend.h"
#include "engine/render/backends/RectangleRuns.h"
#include "engine/render/backends/TextureBlit.h"
#include "engine/render/backends/TriangleFill.h"
#include <vector>

namespace Engine {

class SdlRenderBackend final : public RenderBackend {
public:
    /// Draws with the SDL_Renderer* given as void* (the window owns it and outlives this backend).
    explicit SdlRenderBackend(void* sdlRenderer);
    ~SdlRenderBackend() override;
    const char* name() const override { return "sdl"; }
    bool rasterizes() const override { return true; }
    void GetOutputSize(int& width, int& height) const override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) override;
    void UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void SetClip(const PixelRect& rect) override;
    void Clear(Color color) override;
    void DrawGeometry(TextureId texture, BlendMode blend, const RenderVertex* vertices, int vertexCount,
                      const int* indices, int indexCount) override;
    TextureId CreateTargetTexture(int width, int height) override;
    void SetTarget(TextureId target) override;
    bool ReadTargetPixels(int width, int height, uint8_t* rgba) override;
    void Blit(TextureId texture, const PixelRect& dest, bool blend) override;
    void Present() override;
    void* nativeRenderer() const { return mRenderer; }
    /// Forgets the textures without freeing them: their renderer is gone and took them along.
    void Abandon() {
        mTextures.clear();
        mWhite = nullptr;
    }

private:
    TextureId Keep(void* texture);
    /// Triangles without a texture on the software renderer: rectangles as SDL fills them, the rest
    /// unblended by SDL, blended of one colour here, shaded through a white texture (which SDL draws in
    /// place where it would make a scratch surface for each).
    void DrawSoftwareShapes(int mode, const RenderVertex* vertices, int vertexCount, const int* indices,
                            int indexCount);
    /// Triangles of one colour each go into the window's pixels directly, the others through SDL with
    /// the white texture (`whiteVertices`, from WhiteVertices).
    void DrawSoftwareTriangles(const RenderVertex* vertices, const void* whiteVertices, int vertexCount,
                               const int* indices, int indexCount);
    /// Textured geometry on the software renderer's window: rectangles drawn here, the rest by SDL.
    void DrawSoftwareTextured(void* texture, int mode, const PixelSurface& pixels,
                              const RenderVertex* vertices, int vertexCount, const int* indices,
                              int indexCount);
    /// The vertices as SDL_Vertex for the white texture: SDL refuses a textured call outright when a
    /// texture coordinate lies outside 0..1, and shapes carry any; a call with such gets them all at 0.
    const void* WhiteVertices(const RenderVertex* vertices, int vertexCount);
    /// The window's pixels, when drawing goes to the window of a software renderer and they are 32-bit.
    bool WindowPixels(PixelSurface& out) const;
    void* Find(TextureId id) const;

    void* mRenderer;
    TextureId mTarget = 0;
    /// The output's size when drawing went to a target (SDL's software renderer reports the target's).
    int mOutputWidth = 0, mOutputHeight = 0;
    std::vector<void*> mTextures; ///< SDL_Texture* by id - 1; null slots are free.
    bool mSoftware = false;       ///< SDL's software renderer (offscreen windows, no GPU driver)
    void* mWhite = nullptr;       ///< 1x1 white SDL_Texture* for the software renderer's shapes
    std::vector<TriangleRun> mRuns;
    std::vector<RenderVertex> mWhiteVertices; ///< shapes' vertices with coordinates clamped for mWhite
    TextureBlitter mBlitter;
    /// The window's clip as last set (SDL keeps a target's apart and brings the window's back).
    PixelRect mWindowClip{0, 0, 1 << 30, 1 << 30};
};

} // namespace Engine
