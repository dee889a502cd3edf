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

// Pixel size of one cell of the lighting grid: the light map is smooth, so a coarse grid suffices. On
// larger screens the cells grow, so that the grid never holds more than a phone's worth of cells.
constexpr float LIGHT_CELL_PIXELS = 12.0f;
constexpr float LIGHT_MAX_COLUMNS = 200.0f;
constexpr float LIGHT_MAX_ROWS = 100.0f;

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

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend, bool window) {
    if (mWindowBackend && mBackend) {
        auto* sdl = static_cast<SdlRenderBackend*>(mBackend.get());
        if (sdl->nativeRenderer() != Window::nativeRenderer()) sdl->Abandon();
    }
    mList.Reset(nullptr, {}, 1.0f, false);
    // The old backend takes its target textures along.
    for (CameraPixels& p : mPixelTargets)
        p.target.Forget();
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
    for (auto it = mPixelTargets.begin(); it != mPixelTargets.end(); ++it)
        if (it->camera == c) {
            // A closed window took its renderer's textures along.
            auto* sdl = mWindowBackend ? static_cast<SdlRenderBackend*>(mBackend.get()) : nullptr;
            if (sdl && sdl->nativeRenderer() != Window::nativeRenderer())
                it->target.Forget();
            else
                it->target.Release(*mBackend);
            mPixelTargets.erase(it);
            break;
        }
}

PixelTarget& RenderSystem::PixelTargetOf(const Camera& camera) {
    for (CameraPixels& p : mPixelTargets)
        if (p.camera == &camera) return p.target;
    return mPixelTargets.emplace_back(CameraPixels{&camera, {}}).target;
}
void RenderSystem::AddLight(Light2D* l) {
    mLights.push_back(l);
}
void RenderSystem::RemoveLight(Light2D* l) {
    EraseOne(mLights, l);
}
void RenderSystem::AddParticleSystem(ParticleSystem* p) {
    mParticles.Add(p, false);
}
void RenderSystem::RemoveParticleSystem(ParticleSystem* p) {
    // A gap until the next frame, as a simulation may destroy one during the walk.
    if (const size_t place = ParticlePlace(p); place < mParticles.size()) mParticles.Clear(place);
}
void RenderSystem::SetParticleSystemLive(ParticleSystem* p, bool live) {
    if (const size_t place = ParticlePlace(p); place < mParticles.size()) mParticles.SetLive(place, live);
}
size_t RenderSystem::ParticlePlace(const ParticleSystem* p) const {
    for (size_t i = 0; i < mParticles.size(); ++i)
        if (mParticles[i] == p) return i;
    return mParticles.size();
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
    mParticles.CloseGaps([](ParticleSystem*, size_t) {});
    // A system's simulation may start or destroy others.
    // Only systems switched on and with work are live here (ParticleSystem::UpdateListed).
    mParticles.Walk([&](ParticleSystem* p) {
        if (p->isActiveAndEnabled()) p->Simulate(p->m_UseUnscaledTime ? unscaledDeltaTime : deltaTime);
    });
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
    if (drawsNothing()) {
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
    const bool opaque = camera.m_ClearFlags == Camera::ClearFlags::SolidColor;
    // A pixel-art camera draws into its small target; the null backend has none and draws as usual.
    PixelTarget* pixels = nullptr;
    if (camera.m_PixelRows > 0 && mBackend->rasterizes()) {
        pixels = &PixelTargetOf(camera);
        if (!pixels->Begin(*mBackend, clip, camera.m_PixelRows,
                           opaque ? camera.m_BackgroundColor : Color{0, 0, 0, 0}))
            pixels = nullptr;
    }
    if (!pixels && opaque) mBackend->Clear(camera.m_BackgroundColor);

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
    const Affine2 worldToTarget = pixels ? pixels->FromOutput() * worldToPixels : worldToPixels;
    const float targetPpu = pixels ? ppu / static_cast<float>(pixels->layout().scale) : ppu;
    // Text goes on top, after the lights and at the output's resolution: sharp over pixel art and
    // readable over a darkened field.
    const bool textOnTop = pixels || camera.m_Darkness > 0.0f;
    const bool dark = camera.m_Darkness > 0.0f;
    const auto onTop = [textOnTop, dark](Renderer* r) {
        return (textOnTop && r->AsLabel()) || (dark && r->m_Glows);
    };
    mList.Reset(mBackend.get(), worldToTarget, targetPpu, mBackend->rasterizes());
    for (const SortKey& k : keys) {
        if (onTop(k.r)) continue;
        k.r->Draw(mList);
        mList.stats().renderers += 1;
    }
    mList.Flush();
    DrawLights(camera, worldToTarget, targetPpu);
    if (pixels) pixels->End(*mBackend, clip, camera.m_Palette, opaque);
    if (!textOnTop) return;
    mList.Reset(mBackend.get(), worldToPixels, ppu, mBackend->rasterizes());
    for (const SortKey& k : keys) {
        if (!onTop(k.r)) continue;
        k.r->Draw(mList);
        mList.stats().renderers += 1;
    }
    mList.Flush();
}

void RenderSystem::DrawLights(Camera& camera, const Affine2& worldToPixels, float) {
    const float darkness = Mathf::Clamp01(camera.m_Darkness);
    std::vector<LitLight>& lit = mLit;
    lit.clear();
    const Camera::Maps& maps = camera.maps();
    const Rect view = maps.worldView;
    for (const Light2D* l : mLights) {
        if (!l->isActiveAndEnabled() || !camera.Shows(*l->gameObject()) || l->m_Intensity <= 0.0f ||
            l->m_Range <= 0.0f)
            continue;
        const Vector2 p = l->transform().position();
        const Rect b{p.x - l->m_Range, p.y - l->m_Range, l->m_Range * 2.0f, l->m_Range * 2.0f};
        if (!b.Overlaps(view)) continue;
        LitLight& added = lit.emplace_back();
        added.position = p;
        added.range2 = l->m_Range * l->m_Range;
        added.color = Color{l->m_Color.r * l->m_Intensity, l->m_Color.g * l->m_Intensity,
                            l->m_Color.b * l->m_Intensity, 1.0f};
    }
    if (darkness <= 0.0f && lit.empty()) return;

    // The light map holds one value per cell of a coarse grid over the viewport, at the cell's centre:
    // ambient (1 - darkness) plus every light. Where it is below 1 it darkens the picture (multiply);
    // above 1 it brightens it, up to twice, keeping the picture's own colours. Each part is one small
    // texture stretched over the viewport with filtering, so a frame draws two quads at any screen size.
    const Rect px = maps.pixelRect;
    const float cell =
        std::max(LIGHT_CELL_PIXELS, std::max(px.width / LIGHT_MAX_COLUMNS, px.height / LIGHT_MAX_ROWS));
    const int cols = std::max(1, static_cast<int>(std::ceil(px.width / cell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(px.height / cell)));
    const Affine2 screenToWorld = maps.worldToScreen.Inverse();
    const float ambient = 1.0f - darkness;
    std::vector<Color>& map = mLightMap;
    std::vector<Vector2>& world = mLightMapWorld;
    map.resize(static_cast<size_t>(cols * rows));
    world.resize(map.size());
    // The cells' world positions change only with the camera's view.
    const Affine2& m = screenToWorld;
    const float key[10] = {px.x, px.y, px.width, px.height, m.a, m.b, m.c, m.d, m.tx, m.ty};
    if (!std::equal(std::begin(key), std::end(key), std::begin(mLightGridKey))) {
        std::copy(std::begin(key), std::end(key), std::begin(mLightGridKey));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const Vector2 s{px.x + px.width * (static_cast<float>(i) + 0.5f) / static_cast<float>(cols),
                                px.y + px.height * (static_cast<float>(j) + 0.5f) / static_cast<float>(rows)};
                world[static_cast<size_t>(j * cols + i)] = screenToWorld.Apply(s);
            }
    }
    // Each light adds only to the cells within the screen box of its range.
    const float toCol = static_cast<float>(cols) / std::max(px.width, 1.0f);
    const float toRow = static_cast<float>(rows) / std::max(px.height, 1.0f);
    std::fill(map.begin(), map.end(), Color{ambient, ambient, ambient, 1.0f});
    for (LitLight& l : lit) {
        const float r = std::sqrt(l.range2);
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector2 corner : {Vector2{-r, -r}, Vector2{r, -r}, Vector2{r, r}, Vector2{-r, r}}) {
            const Vector2 sp = maps.worldToScreen.Apply(l.position + corner);
            x0 = std::min(x0, sp.x), y0 = std::min(y0, sp.y), x1 = std::max(x1, sp.x),
            y1 = std::max(y1, sp.y);
        }
        l.box = {std::max(0, static_cast<int>(std::floor((x0 - px.x) * toCol))),
                 std::min(cols - 1, static_cast<int>(std::floor((x1 - px.x) * toCol))),
                 std::max(0, static_cast<int>(std::floor((y0 - px.y) * toRow))),
                 std::min(rows - 1, static_cast<int>(std::floor((y1 - px.y) * toRow)))};
        for (int j = l.box.j0; j <= l.box.j1; ++j)
            for (int i = l.box.i0; i <= l.box.i1; ++i) {
                const size_t k = static_cast<size_t>(j * cols + i);
                const float f = Falloff((world[k] - l.position).sqrMagnitude(), l.range2);
                map[k].r += l.color.r * f;
                map[k].g += l.color.g * f;
                map[k].b += l.color.b * f;
            }
    }

    // One texture does both: the blend makes target x (colour + 1 - alpha), which with alpha a and colour
    // light - 1 + a is target x light for darkening and brightening alike (exact while a texel's
    // channels lie within 1 of each other), and stays so under filtering as it is linear in both.
    // Texture rows run top-down, the map's bottom-up.
    std::vector<uint8_t>& texels = LightTexture(mLightTexture, cols, rows).EditPixels();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const Color& c = map[static_cast<size_t>(j * cols + i)];
            const float a = Mathf::Clamp01(1.0f - std::min({c.r, c.g, c.b}));
            uint8_t* t = &texels[static_cast<size_t>(((rows - 1 - j) * cols + i) * 4)];
            t[0] = ColorByte(c.r - 1.0f + a);
            t[1] = ColorByte(c.g - 1.0f + a);
            t[2] = ColorByte(c.b - 1.0f + a);
            t[3] = ColorByte(a);
        }

    // Without darkness only the cells the lights reach change anything: the quad covers those alone.
    GridBox box{0, cols - 1, 0, rows - 1};
    if (darkness <= 0.0f) {
        box = {cols, -1, rows, -1};
        for (const LitLight& l : lit)
            box = {std::min(box.i0, l.box.i0), std::max(box.i1, l.box.i1), std::min(box.j0, l.box.j0),
                   std::max(box.j1, l.box.j1)};
        if (box.i1 < box.i0 || box.j1 < box.j0) return;
    }
    const float cellW = px.width / static_cast<float>(cols), cellH = px.height / static_cast<float>(rows);
    const float sx0 = px.x + cellW * static_cast<float>(box.i0),
                sx1 = px.x + cellW * static_cast<float>(box.i1 + 1);
    const float sy0 = px.y + cellH * static_cast<float>(box.j0),
                sy1 = px.y + cellH * static_cast<float>(box.j1 + 1);
    const Vector2 corners[4] = {screenToWorld.Apply({sx0, sy0}), screenToWorld.Apply({sx1, sy0}),
                                screenToWorld.Apply({sx1, sy1}), screenToWorld.Apply({sx0, sy1})};
    const float u0 = static_cast<float>(box.i0) / static_cast<float>(cols);
    const float u1 = static_cast<float>(box.i1 + 1) / static_cast<float>(cols);
    const float v0 = static_cast<float>(rows - 1 - box.j1) / static_cast<float>(rows);
    const float v1 = static_cast<float>(rows - box.j0) / static_cast<float>(rows);
    const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    mList.Reset(mBackend.get(), worldToPixels, 1.0f, mBackend->rasterizes());
    mList.Begin(mLightTexture.get(), BlendMode::Brighten);
    mList.Quad(corners, Color::white(), uvs);
    mList.Flush();
}

Texture& RenderSystem::LightTexture(std::shared_ptr<Texture>& slot, int width, int height) {
    if (!slot || slot->width() != width || slot->height() != height)
        slot = Texture::FromPixels(width, height,
                                   std::vector<uint8_t>(static_cast<size_t>(width * height) * 4u, 0));
    return *slot;
}

} // namespace Engine
