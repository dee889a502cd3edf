// Draws every frame: for each enabled camera in depth order, clears its viewport, draws the renderers
// it shows in sorting order through one draw list (batched by texture and blend mode), then its
// darkness and lights; finally presents. It also advances particle systems in scaled time.
// The backend is SDL when the window has a renderer, else the null backend (headless runs).
#pragma once
#include "engine/core/LiveList.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/RenderBackend.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class Light2D;
class ParticleSystem;
class Renderer;

class RenderSystem final : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// The current runtime's render system, created on first use; null without a runtime.
    static RenderSystem* Get();
    /// The current runtime's render system if it exists. Inline: cameras ask for it several times a frame.
    static RenderSystem* Find() {
        Runtime* rt = Runtime::current();
        return rt ? rt->FindSystem<RenderSystem>() : nullptr;
    }

    /// After the other systems' Render hooks (the frame is complete by then).
    int order() const override { return 100; }
    void Animate(float deltaTime, float unscaledDeltaTime) override;
    void Render() override;

    /// Draws with the null backend at this output size; 0 follows the screen's headless resolution.
    void UseNullBackend(int width = 0, int height = 0);
    /// Draws with the window's SDL renderer; false when no window is open.
    bool UseWindowBackend();
    RenderBackend& backend() { return *mBackend; }
    int outputWidth() const;
    /// Both output dimensions in one backend query.
    void outputSize(int& width, int& height) const;
    int outputHeight() const;
    /// Counters of the last rendered frame.
    const RenderStats& lastFrameStats() const { return mLastStats; }
    /// Nothing reads the frames (a headless run that takes no pictures): while the backend does not
    /// rasterize, Render presents an empty frame instead of building draw lists to throw away.
    void SetFramesUnread(bool unread) { mFramesUnread = unread; }
    /// True while Render draws nothing (frames unread, backend not rasterizing): passes that only feed
    /// drawing may skip their work.
    bool drawsNothing() const { return mFramesUnread && !mBackend->rasterizes(); }
    /// Colour of the whole output before the cameras draw.
    Color m_ClearColor = Color::black();

    // Registration, done by the components themselves (constructor and destructor).
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddLight(Light2D* l);
    void RemoveLight(Light2D* l);
    void AddParticleSystem(ParticleSystem* p);
    void RemoveParticleSystem(ParticleSystem* p);
    /// A particle system was switched on or off: the frame's simulation visits only those on.
    void SetParticleSystemLive(ParticleSystem* p, bool live);
    /// Enabled cameras on active objects, by depth (then creation order); valid until the next call.
    const std::vector<Camera*>& ActiveCameras() const;
    const std::vector<Light2D*>& lights() const { return mLights; }

private:
    void SetBackend(std::unique_ptr<RenderBackend> backend, bool window);
    /// The place of a particle system in the list; size() when it is not there.
    size_t ParticlePlace(const ParticleSystem* p) const;
    void DrawCamera(Camera& camera, int outW, int outH);
    void DrawLights(Camera& camera, const Affine2& worldToPixels, float pixelsPerUnit);
    /// The low-resolution target of a camera that asks for one, made on first use.
    PixelTarget& PixelTargetOf(const Camera& camera);

    std::unique_ptr<RenderBackend> mBackend;
    bool mWindowBackend = false;
    bool mNullChosen = false;
    std::vector<Renderer*> mRenderers;
    std::vector<Camera*> mCameras;
    std::vector<Light2D*> mLights;
    // Most particle systems sit switched off in effect pools: the frame's simulation walks the live ones.
    LiveList<ParticleSystem> mParticles;
    std::vector<Renderer*> mDrawable; ///< renderers that are on, during Render
    std::vector<Renderer*> mVisible;
    // Per-frame scratch, kept so that drawing allocates nothing in steady state.
    struct SortKey {
        Renderer* r;
        float z;
    };
    std::vector<SortKey> mSortKeys;
    /// Cells i0..i1 by j0..j1 of the light map, inclusive.
    struct GridBox {
        int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
    };
    /// A light that reaches the view this frame, read once: position, squared range, colour times
    /// intensity, and the cells its range covers.
    struct LitLight {
        Vector2 position;
        float range2 = 0.0f;
        Color color;
        GridBox box;
    };
    std::vector<LitLight> mLit;
    std::vector<Color> mLightMap;
    std::vector<Vector2> mLightMapWorld;
    /// The light map as a texture of one texel per cell.
    std::shared_ptr<Texture> mLightTexture;
    static Texture& LightTexture(std::shared_ptr<Texture>& slot, int width, int height);
    /// Pixel rect and screen-to-world map that mLightMapWorld was computed for.
    float mLightGridKey[10] = {};
    mutable std::vector<Camera*> mActiveCameras;
    struct CameraPixels {
        const Camera* camera;
        PixelTarget target;
    };
    std::vector<CameraPixels> mPixelTargets;
    DrawList mList;
    RenderStats mLastStats;
    bool mFramesUnread = false;
};

} // namespace Engine
