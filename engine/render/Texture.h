// An RGBA image in memory (PNG files through stb_image, or pixels made in code such as the glyph
// atlas) and its copy on the live backend, made on first draw and again after a backend change.
#pragma once
#include "engine/render/RenderBackend.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
    /// Loads a PNG (absolute, or relative to the assets folder); cached by path while anyone holds it.
    /// A missing or broken file logs an error and returns null.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// Straight-alpha RGBA8 pixels, row 0 at the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    /// A white disc with a soft edge, shared by particles.
    static const std::shared_ptr<Texture>& SoftDisc();

    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<uint8_t>& pixels() const { return mPixels; }
    /// Changes pixels in place; the backend copy is refreshed before the next draw.
    std::vector<uint8_t>& EditPixels() {
        mDirty = true;
        return mPixels;
    }
    /// Linear filtering when scaled (default); glyphs drawn pixel for pixel turn it off. Takes effect
    /// when the backend copy is made.
    void SetSmooth(bool smooth) { mSmooth = smooth; }
    bool smooth() const { return mSmooth; }
    /// Pixels changed since the backend copy was last refreshed.
    bool dirty() const { return mDirty; }
    /// The backend copy, made or refreshed as needed (used by DrawList).
    TextureId BackendId() const;

    /// The render system announces its backend (null when it goes away); textures follow it.
    static void BindBackend(RenderBackend* backend);
    static RenderBackend* liveBackend();

private:
    int mWidth;
    int mHeight;
    std::vector<uint8_t> mPixels;
    mutable TextureId mId = 0;
    mutable uint64_t mGeneration = 0;
    mutable bool mDirty = false;
    bool mSmooth = true;
};

/// Resolves an image path: absolute as it is, else inside the assets folder (Resources::assetsRoot).
std::string ResolveAssetPath(const std::string& path);

} // namespace Engine
