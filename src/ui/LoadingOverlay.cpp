/*
 * Keeps a single overlay alive across scene loads and runs the curtains, the black fade and scene
 * changes through it. Both layers share one canvas, so the code that hides one layer looks at the
 * other before switching the canvas off. A scene change starts closing the curtains and loading
 * together; a routine then releases the activation once the curtain callback has set a shared
 * flag. That routine leaves the curtains closed, and HideCurtains has to be called to open them.
 */
#include "ui/LoadingOverlay.h"
#include "audio/AudioIds.h"
#include "audio/GameAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/CurtainsOverlay.h"
#include <algorithm>

namespace Plonkett::UI {

Engine::Ref<LoadingOverlay> LoadingOverlay::sInstance;

namespace {
void Snapshot(const char* name) {
    if (GameAudio* rig = GameAudio::Instance()) rig->TransitionTo(name, LoadingOverlay::SNAPSHOT_SECONDS);
}
} // namespace

// The first overlay to wake becomes the instance. A later one destroys its own object and returns
// before it changes the registration or its layers.
void LoadingOverlay::Awake() {
    if (sInstance && sInstance.get() != this) {
        mDuplicate = true;
        Engine::Object::Destroy(gameObject());
        return;
    }
    sInstance = this;
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    SetBlackAlpha(0.0f);
    if (m_Curtains) m_Curtains->gameObject()->SetActive(false);
    if (m_OverlayCamera) m_OverlayCamera->SetEnabled(false);
}

// Clears only its own registration, so destroying a duplicate leaves the live overlay reachable.
void LoadingOverlay::OnDestroy() {
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
}

bool LoadingOverlay::CurtainsShown() const {
    return m_Curtains && m_Curtains->gameObject()->activeSelf();
}

void LoadingOverlay::RefreshCanvas() {
    if (!m_OverlayCamera) return;
    const bool needed = CurtainsShown() || BlackAlpha() > 0.0f;
    if (m_OverlayCamera->enabled() != needed) m_OverlayCamera->SetEnabled(needed);
}

// Without curtains the callback runs inside this call, so whatever it touches must be ready before
// the call.
void LoadingOverlay::ShowCurtains(bool showLogo, std::function<void()> callback) {
    if (m_OverlayCamera) m_OverlayCamera->SetEnabled(true);
    mCurtainsOpening = false;
    Snapshot(SNAPSHOT_TRANSITION);
    AudioIds::Play2D(AudioIds::CurtainDown);
    if (m_Curtains)
        m_Curtains->TransitionIn(showLogo, std::move(callback));
    else if (callback)
        callback();
}

void LoadingOverlay::HideCurtains(std::function<void()> callback) {
    // A scene started directly (tests, --scene) never closed them: there is nothing to open.
    if (!CurtainsShown() || mCurtainsOpening) {
        // A second call during the opening also lands here: it calls back at once instead of
        // waiting, and does not restart the sound or the animation.
        RefreshCanvas();
        if (callback) callback();
        return;
    }
    mCurtainsOpening = true;
    Snapshot(SNAPSHOT_NORMAL);
    AudioIds::Play2D(AudioIds::CurtainUp);
    // The overlay may be gone when the animation ends, so the callback goes through a reference
    // and checks it instead of using the bare pointer.
    Engine::Ref<LoadingOverlay> self(this);
    m_Curtains->TransitionOut([self, callback = std::move(callback)] {
        if (LoadingOverlay* overlay = self.get()) {
            overlay->mCurtainsOpening = false;
            // A fade may still be showing; the canvas then stays on for the black layer.
            if (overlay->m_OverlayCamera && overlay->BlackAlpha() <= 0.0f)
                overlay->m_OverlayCamera->SetEnabled(false);
        }
        if (callback) callback();
    });
}

float LoadingOverlay::BlackAlpha() const {
    return m_BlackoutOverlay ? m_BlackoutOverlay->alpha() : 0.0f;
}

void LoadingOverlay::SetBlackAlpha(float alpha) {
    if (!m_BlackoutOverlay) return;
    m_BlackoutOverlay->SetAlpha(Engine::Mathf::Clamp01(alpha));
    const bool visible = m_BlackoutOverlay->alpha() > 0.0f;
    if (m_BlackoutOverlay->gameObject()->activeSelf() != visible)
        m_BlackoutOverlay->gameObject()->SetActive(visible);
    if (m_OverlayCamera) m_OverlayCamera->SetEnabled(alpha > 0.0f || CurtainsShown());
}

// Runs the callback even when the overlay is destroyed midway. If the layer already has the wanted
// opacity, the loop is skipped and no frame is waited for.
Engine::Task<> LoadingOverlay::FadeTo(float alpha, float duration, std::function<void()> callback) {
    Engine::Ref<LoadingOverlay> self(this);
    const float start = BlackAlpha();
    const float target = Engine::Mathf::Clamp01(alpha);
    float t = 0.0f;
    while (self.get() && self.get()->BlackAlpha() != alpha) {
        co_await Engine::WaitForNextFrame{};
        LoadingOverlay* overlay = self.get();
        if (!overlay) break;
        // Capping the time makes the last step land on the target. From 0 to 1 over 1 second,
        // frames of 0.4 seconds give 0.4, 0.8 and 1.
        t = std::min(t + Engine::Time::deltaTime(), duration);
        overlay->SetBlackAlpha(duration > 0.0f ? start + (target - start) * t / duration : target);
    }
    if (LoadingOverlay* overlay = self.get()) overlay->SetBlackAlpha(alpha);
    if (callback) callback();
}

Engine::Task<> LoadingOverlay::FadeInBlackAsync(std::function<void()> callback) {
    return FadeTo(1.0f, FADE_SECONDS, std::move(callback));
}

Engine::Task<> LoadingOverlay::FadeOutBlackAsync(std::function<void()> callback) {
    return FadeTo(0.0f, FADE_SECONDS, std::move(callback));
}

void LoadingOverlay::FadeInBlack(std::function<void()> callback) {
    FadeInBlackAsync(std::move(callback));
}

void LoadingOverlay::FadeOutBlack(std::function<void()> callback) {
    FadeOutBlackAsync(std::move(callback));
}

bool LoadingOverlay::ChangeScene(const std::string& scene, bool showLogo) {
    if (mChangingScene) return false;
    if (!Engine::SceneManager::HasScene(scene)) {
        Engine::Log::Error("LoadingOverlay: there is no scene '" + scene + "' to change to", this);
        return false;
    }
    mChangingScene = true;
    // Shared by the callback and the routine, which both outlive this function. The callback may
    // set it before the routine starts.
    auto down = std::make_shared<bool>(false);
    ShowCurtains(showLogo, [down] { *down = true; });
    auto load = Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Single);
    // Set before the routine starts, so a quickly loaded scene cannot appear while the curtains
    // are still moving.
    load->allowSceneActivation = false;
    StartRoutine(SceneChange(std::move(load), std::move(down)));
    return true;
}

// Runs on the overlay, which survives the scene switch, and so can clear the flag afterwards.
// Until then ChangeScene refuses further requests.
Engine::Routine LoadingOverlay::SceneChange(std::shared_ptr<Engine::AsyncOperation> load,
                                            std::shared_ptr<bool> down) {
    while (!*down)
        co_await Engine::WaitForNextFrame{};
    load->allowSceneActivation = true;
    co_await load;
    mChangingScene = false;
}

} // namespace Plonkett::UI
