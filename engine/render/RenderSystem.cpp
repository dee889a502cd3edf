#include "engine/render/RenderSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/NullRenderBackend.h"
#include "engine/render/backends/SdlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/video/Window.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

template <typename T> void EraseOne(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

// Light falloff over the normalized distance: full at the centre, smooth to 0 at the range.
float Falloff(float d2, float range2) {
    if (d2 >= range2) return 0.0f;
    const float x = 1.0f - d2 / range2;
    return x * x;
}

// Pixel size of one cell of the lighting grid: the light map is smooth, so a coarse grid suffices.
constexpr int LIGHT_CELL_PIXELS = 12;

} // namespace

RenderSystem::RenderSystem() {
    if (!UseWindowBackend()) SetBackend(std::make_unique<NullRenderBackend>(), false);
    mNullChosen = false;
}

RenderSystem::~RenderSystem() {
    // Closing the window destroyed the renderer and its textures with it; don't free them twice.
    if (mWindowBackend) {
        auto* sdl = static_cast<SdlRenderBackend*>(mBackend.get());
        if (sdl->nativeRenderer() != Window::nativeRenderer()) sdl->Abandon();
    }
    if (Texture::liveBackend() == mBackend.get()) Texture::BindBackend(nullptr);
}

RenderSystem* RenderSystem::Get() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem* RenderSystem::Find() {
    Runtime* rt = Runtime::current();
    return rt ? rt->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend, bool window) {
    if (mWindowBackend && mBackend) {
        auto* sdl = static_cast<SdlRenderBackend*>(mBackend.get());
        if (sdl->nativeRenderer() != Window::nativeRenderer()) sdl->Abandon();
    }
    mList.Reset(nullptr, {}, 1.0f, false);
    Texture::BindBackend(nullptr);
    mBackend = std::move(backend);
    mWindowBackend = window;
    Texture::BindBackend(mBackend.get());
}

void RenderSystem::UseNullBackend(int width, int height) {
    SetBackend(std::make_unique<NullRenderBackend>(width, height), false);
    mNullChosen = true;
}

bool RenderSystem::UseWindowBackend() {
    void* native = Window::nativeRenderer();
    if (!native) return false;
    SetBackend(std::make_unique<SdlRenderBackend>(native), true);
    mNullChosen = false;
    return true;
}

void RenderSystem::outputSize(int& width, int& height) const {
    width = 0;
    height = 0;
    mBackend->GetOutputSize(width, height);
}

int RenderSystem::outputWidth() const {
    int w, h;
    outputSize(w, h);
    return w;
}

int RenderSystem::outputHeight() const {
    int w, h;
    outputSize(w, h);
    return h;
}

void RenderSystem::AddRenderer(Renderer* r) {
    mRenderers.push_back(r);
}
void RenderSystem::RemoveRenderer(Renderer* r) {
    EraseOne(mRenderers, r);
    EraseOne(mDrawable, r);
    EraseOne(mVisible, r);
}
void RenderSystem::AddCamera(Camera* c) {
    mCameras.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) {
    EraseOne(mCameras, c);
}
void RenderSystem::AddLight(Light2D* l) {
    mLights.push_back(l);
}
void RenderSystem::RemoveLight(Light2D* l) {
    EraseOne(mLights, l);
}
void RenderSystem::AddParticleSystem(ParticleSystem* p) {
    mParticles.push_back(p);
}
void RenderSystem::RemoveParticleSystem(ParticleSystem* p) {
    EraseOne(mParticles, p);
}

const std::vector<Camera*>& RenderSystem::ActiveCameras() const {
    std::vector<Camera*>& out = mActiveCameras;
    out.clear();
    for (Camera* c : mCameras)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable, and unlike stable_sort it needs no scratch buffer (a frame allocates nothing).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->m_Depth < out[j - 1]->m_Depth; --j)
            std::swap(out[j], out[j - 1]);
    return out;
}

void RenderSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    // Index loop: a system's simulation may start or destroy others.
    for (size_t i = 0; i < mParticles.size(); ++i)
        if (ParticleSystem* p = mParticles[i]; p->isActiveAndEnabled())
            p->Simulate(p->m_UseUnscaledTime ? unscaledDeltaTime : deltaTime);
}

void RenderSystem::Render() {
    // Follow the window: its renderer appears when it opens and goes when it closes.
    if (!mNullChosen) {
        void* native = Window::nativeRenderer();
        auto* sdl = mWindowBackend ? static_cast<SdlRenderBackend*>(mBackend.get()) : nullptr;
        if (native && (!sdl || sdl->nativeRenderer() != native))
            UseWindowBackend();
        else if (!native && sdl)
            SetBackend(std::make_unique<NullRenderBackend>(), false);
    }
    // Another runtime's render system may have taken the textures over (nested runtimes in tests).
    if (Texture::liveBackend() != mBackend.get()) Texture::BindBackend(mBackend.get());
    if (mFramesUnread && !mBackend->rasterizes()) {
        mLastStats = {};
        mBackend->Present();
        return;
    }
    int w = 0, h = 0;
    mBackend->GetOutputSize(w, h);
    mList.stats() = {};
    mBackend->SetClip({0, 0, w, h});
    mBackend->Clear(m_ClearColor);
    // Which renderers are on is the same for every camera (drawing does not change the tree): find
    // them once, instead of testing all of them, their objects mostly cold in the cache, per camera.
    mDrawable.clear();
    for (Renderer* r : mRenderers)
        if (r->isActiveAndEnabled()) mDrawable.push_back(r);
    if (w > 0 && h > 0)
        for (Camera* cam : ActiveCameras())
            DrawCamera(*cam, w, h);
    mDrawable.clear();
    mLastStats = mList.stats();
    mBackend->Present();
}

void RenderSystem::DrawCamera(Camera& camera, int outW, int outH) {
    const Camera::Maps& maps = camera.maps();
    const Rect px = maps.pixelRect;
    // Viewport in backend pixels, origin top-left.
    const int x0 = static_cast<int>(std::floor(px.x)), x1 = static_cast<int>(std::ceil(px.xMax()));
    const int y0 = static_cast<int>(std::floor(px.y)), y1 = static_cast<int>(std::ceil(px.yMax()));
    const PixelRect clip{std::max(0, x0), std::max(0, outH - y1), std::min(outW, x1) - std::max(0, x0),
                         std::min(outH, outH - y0) - std::max(0, outH - y1)};
    if (clip.w <= 0 || clip.h <= 0) return;
    mBackend->SetClip(clip);
    if (camera.m_ClearFlags == Camera::ClearFlags::SolidColor) mBackend->Clear(camera.m_BackgroundColor);

    const Rect view = maps.worldView;
    mVisible.clear();
    for (Renderer* r : mDrawable) {
        if (!camera.Shows(*r->gameObject())) continue;
        Rect b;
        if (r->GetWorldBounds(b) && !b.Overlaps(view)) continue;
        mVisible.push_back(r);
    }
    // Sort keys once: z walks the transform chain.
    std::vector<SortKey>& keys = mSortKeys;
    keys.clear();
    for (Renderer* r : mVisible)
        keys.push_back({r, r->transform().position().z});
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.r->m_SortingLayer != b.r->m_SortingLayer) return a.r->m_SortingLayer < b.r->m_SortingLayer;
        if (a.r->m_SortingOrder != b.r->m_SortingOrder) return a.r->m_SortingOrder < b.r->m_SortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.r->sequence() < b.r->sequence();
    });

    const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(outH)};
    const Affine2 worldToPixels = flip * maps.worldToScreen;
    const float ppu = maps.pixelsPerUnit;
    mList.Reset(mBackend.get(), worldToPixels, ppu, mBackend->rasterizes());
    for (const SortKey& k : keys) {
        k.r->Draw(mList);
        mList.stats().renderers += 1;
    }
    mList.Flush();
    DrawLights(camera, worldToPixels, ppu);
}

void RenderSystem::DrawLights(Camera& camera, const Affine2& worldToPixels, float) {
    const float darkness = Mathf::Clamp01(camera.m_Darkness);
    std::vector<const Light2D*>& lit = mLit;
    lit.clear();
    const Camera::Maps& maps = camera.maps();
    const Rect view = maps.worldView;
    for (const Light2D* l : mLights) {
        if (!l->isActiveAndEnabled() || !camera.Shows(*l->gameObject()) || l->m_Intensity <= 0.0f ||
            l->m_Range <= 0.0f)
            continue;
        const Vector2 p = l->transform().position();
        const Rect b{p.x - l->m_Range, p.y - l->m_Range, l->m_Range * 2.0f, l->m_Range * 2.0f};
        if (b.Overlaps(view)) lit.push_back(l);
    }
    if (darkness <= 0.0f && lit.empty()) return;

    // The light map lives on a grid over the viewport: ambient (1 - darkness) plus every light. Where
    // it is below 1 it darkens the picture (multiply); above 1 it brightens it, up to twice, keeping
    // the picture's own colours.
    const Rect px = maps.pixelRect;
    const int cols = std::max(1, static_cast<int>(std::ceil(px.width / LIGHT_CELL_PIXELS)));
    const int rows = std::max(1, static_cast<int>(std::ceil(px.height / LIGHT_CELL_PIXELS)));
    const Affine2 screenToWorld = maps.worldToScreen.Inverse();
    const float ambient = 1.0f - darkness;
    std::vector<Color>& map = mLightMap;
    std::vector<Vector2>& world = mLightMapWorld;
    map.resize(static_cast<size_t>((cols + 1) * (rows + 1)));
    world.resize(map.size());
    bool anyGlow = false;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            const Vector2 s{px.x + px.width * static_cast<float>(i) / static_cast<float>(cols),
                            px.y + px.height * static_cast<float>(j) / static_cast<float>(rows)};
            const Vector2 wp = screenToWorld.Apply(s);
            Color c{ambient, ambient, ambient, 1.0f};
            for (const Light2D* l : lit) {
                const Vector2 d = wp - Vector2(l->transform().position());
                const float f = Falloff(d.sqrMagnitude(), l->m_Range * l->m_Range) * l->m_Intensity;
                c.r += l->m_Color.r * f;
                c.g += l->m_Color.g * f;
                c.b += l->m_Color.b * f;
            }
            const size_t k = static_cast<size_t>(j * (cols + 1) + i);
            map[k] = c;
            world[k] = wp;
            anyGlow = anyGlow || c.r > 1.0f || c.g > 1.0f || c.b > 1.0f;
        }

    auto pass = [&](BlendMode blend, auto&& colorOf) {
        mList.Reset(mBackend.get(), worldToPixels, 1.0f, mBackend->rasterizes());
        mList.Begin(nullptr, blend);
        for (size_t k = 0; k < map.size(); ++k)
            mList.Vertex(world[k], colorOf(map[k]));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const int a = j * (cols + 1) + i;
                mList.Triangle(a, a + 1, a + cols + 2);
                mList.Triangle(a, a + cols + 2, a + cols + 1);
            }
        mList.Flush();
    };
    if (darkness > 0.0f)
        pass(BlendMode::Multiply, [](Color c) {
            return Color{std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1.0f};
        });
    if (anyGlow)
        pass(BlendMode::Brighten, [](Color c) {
            return Color{std::max(c.r - 1.0f, 0.0f), std::max(c.g - 1.0f, 0.0f), std::max(c.b - 1.0f, 0.0f),
                         0.0f};
        });
}

} // namespace Engine
