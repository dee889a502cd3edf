/*
 * Keeps decoded pixels in memory and hands a backend copy to whoever draws, made only when
 * BackendId is called. Load, FromPixels and SoftDisc produce the images. A file-wide backend
 * pointer and generation counter tie the textures to the bound backend: BindBackend raises the
 * counter, so an id made earlier is known to be stale and the kept pixels are uploaded again.
 */
#include "engine/render/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/Resources.h"
#include <cmath>
#include <filesystem>
#include <map>
#include <stb/stb_image.h>

namespace Engine {

namespace {
RenderBackend* sBackend = nullptr;
uint64_t sGeneration = 1;
// Weak pointers keep the cache from holding images alive; an expired entry stays until the same
// path is loaded again.
std::map<std::string, std::weak_ptr<Texture>>& Cache() {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    return cache;
}
} // namespace

std::string ResolveAssetPath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    const std::string root = Resources::assetsRoot();
    return (std::filesystem::path(root.empty() ? std::string(PLONKETT_SOURCE_ASSETS) : root) / p).string();
}

void Texture::BindBackend(RenderBackend* backend) {
    sBackend = backend;
    // Old ids are dropped without DestroyTexture, so freeing those textures is left to the backend
    // that made them.
    ++sGeneration;
}

RenderBackend* Texture::liveBackend() {
    return sBackend;
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : mWidth(width), mHeight(height), mPixels(std::move(rgba)) {}

Texture::~Texture() {
    // A stale id may name another texture on the new backend, so only an id of the current
    // generation is destroyed.
    if (mId != 0 && mGeneration == sGeneration && sBackend) sBackend->DestroyTexture(mId);
}

TextureId Texture::BackendId() const {
    if (!sBackend) return 0;
    // An id of 0 also means the last creation failed, so the next call tries again.
    if (mGeneration != sGeneration || mId == 0) {
        mId = sBackend->CreateTexture(mWidth, mHeight, mPixels.data(), mSmooth);
        mGeneration = sGeneration;
        mDirty = false;
    } else if (mDirty) {
        sBackend->UpdateTexture(mId, mWidth, mHeight, mPixels.data());
        mDirty = false;
    }
    return mId;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The sign is tested before the casts, which would turn a negative size into a huge one. A 2 ×
    // 3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Log::Error("Texture pixels do not match the size given");
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    const std::string full = ResolveAssetPath(path);
    auto& cache = Cache();
    if (auto it = cache.find(full); it != cache.end())
        if (auto live = it->second.lock()) return live;
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; n receives the file's own
    // channel count.
    unsigned char* data = stbi_load(full.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Image could not be loaded: " + full + " (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(data);
    auto t = std::make_shared<Texture>(w, h, std::move(pixels));
    cache[full] = t;
    return t;
}

const std::shared_ptr<Texture>& Texture::SoftDisc() {
    static const std::shared_ptr<Texture> disc = [] {
        constexpr int N = 32;
        std::vector<uint8_t> px(N * N * 4);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Sampling at pixel centres keeps the disc symmetric: x = 0 gives -0.96875 and x =
                // 31 gives +0.96875.
                const float dx = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Solid to 70 % of the radius, then a linear fade: round at any size without a seam.
                const float a = Mathf::Clamp01((1.0f - r) / 0.3f);
                uint8_t* p = &px[static_cast<size_t>((y * N + x) * 4)];
                // Transparent pixels are white too, so linear filtering does not bleed a dark rim
                // into the edge.
                p[0] = p[1] = p[2] = 255;
                p[3] = ColorByte(a);
            }
        return std::make_shared<Texture>(N, N, std::move(px));
    }();
    return disc;
}

} // namespace Engine
