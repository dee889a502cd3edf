// The persistent owner of the loading curtains, of a full-screen black fade layer and of the canvas that
// draws them, and the game's one way to change scenes: the curtains close, the next scene loads with
// its activation held back until they are down, and the new scene lifts them. While the curtains are
// closed the music ducks through the mixer snapshot "MusicTransition".
#pragma once
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AsyncOperation;
class Canvas;
class CanvasGroup;
} // namespace Engine

namespace Plonkett::UI {

class CurtainsOverlay;

class LoadingOverlay : public Engine::Component {
public:
    /// Mixer snapshots the curtains switch between.
    static constexpr const char* SNAPSHOT_TRANSITION = "MusicTransition";
    static constexpr const char* SNAPSHOT_NORMAL = "Normal";
    static constexpr float SNAPSHOT_SECONDS = 0.3f;
    static constexpr float FADE_SECONDS = 1.0f;

    /// The live overlay, or null.
    static LoadingOverlay* Instance() { return sInstance.get(); }
    /// Builds the overlay with its curtains, logo and black layer on an object kept across scene loads.
    static LoadingOverlay* Build();

    /// Draws the layers; enabled only while the curtains or the black layer show.
    Engine::Canvas* m_OverlayCamera = nullptr;
    Engine::CanvasGroup* m_BlackoutOverlay = nullptr;
    CurtainsOverlay* m_Curtains = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Closes the curtains; `callback` runs once they are closed.
    void ShowCurtains(bool showLogo, std::function<void()> callback = nullptr);
    /// Opens them; `callback` runs once they are open. With the curtains already open it only calls back.
    void HideCurtains(std::function<void()> callback = nullptr);
    /// The curtains are closed or moving.
    bool CurtainsShown() const;

    /// Fades the black layer to full (or to nothing) over a second of game time, then calls back.
    void FadeInBlack(std::function<void()> callback = nullptr);
    void FadeOutBlack(std::function<void()> callback = nullptr);
    Engine::Task<> FadeInBlackAsync(std::function<void()> callback = nullptr);
    Engine::Task<> FadeOutBlackAsync(std::function<void()> callback = nullptr);
    float BlackAlpha() const;

    /// Closes the curtains with the logo and loads `scene` as the only scene; its activation waits until
    /// the curtains are down. False, and nothing changes, while another change is under way or when no
    /// scene of that name exists.
    bool ChangeScene(const std::string& scene, bool showLogo = true);
    bool IsChangingScene() const { return mChangingScene; }

    /// Sets the black layer's opacity (clamped) and what follows from it.
    void SetBlackAlpha(float alpha);

private:
    static Engine::Ref<LoadingOverlay> sInstance;
    Engine::Task<> FadeTo(float alpha, float duration, std::function<void()> callback);
    Engine::Routine SceneChange(std::shared_ptr<Engine::AsyncOperation> load, std::shared_ptr<bool> down);
    void RefreshCanvas();
    bool mDuplicate = false;
    bool mChangingScene = false;
    bool mCurtainsOpening = false;
};

} // namespace Plonkett::UI
