// The boot driver: plays the splash, loads the initialisation scene next to the boot scene, waits for
// its tasks, loads the first real scene ("MainMenu", or "GameController" when the player left during a
// round) with its activation held, closes the curtains once the splash has ended and then lets the new
// scene take over. A tap, click or key skips the rest of the splash once the first scene is ready.
#pragma once
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "util/EventManager.h"
#include <memory>

namespace Engine {
class Animator;
class AsyncOperation;
} // namespace Engine

namespace Corvane::Core::Init {
class InitializerCompleteEvent;
}

namespace Corvane::Core::Bootstrap {

class BootstrapApp : public Engine::Component {
public:
    /// The splash animation; when empty, the first animator under this object.
    Engine::Animator* m_SpashAnimator = nullptr;
    /// Real seconds the closed curtains are held before the first scene activates.
    float m_CurtainHoldSeconds = 2.0f;

    /// Overall boot progress 0–1, for the progress bar.
    float LoadProgress() const { return mLoadProgress; }
    bool FirstSceneReady() const { return mFirstSceneReady; }
    bool SplashSequenceComplete() const { return mSplashScreenSequenceComplete; }
    bool CurtainsShown() const { return mCurtainsShown; }
    bool CurtainsComplete() const { return mCurtainsComplete; }

    BootstrapApp();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by the splash animation.
    void AnimEvent_IsInterruptible() { mIsInterruptible = true; }
    void AnimEvent_IsNotInterruptible() { mIsInterruptible = false; }
    void AnimEvent_RequiredSplashScreensComplete() { mRequiredSplashScreensComplete = true; }
    void AnimEvent_SplashSequenceComplete() { mSplashScreenSequenceComplete = true; }

    /// The scene the boot continues with, from the stored "currentscreenid".
    static const char* FirstScene();

private:
    Engine::Task<> BootSequence();
    Engine::Task<> LoadFirstScene();
    Engine::Task<> HoldCurtains();
    void OnInitializerComplete();
    void ShowCurtains();
    bool AnyPress() const;

    ::Utils::EventDelegate<Corvane::Core::Init::InitializerCompleteEvent> mOnComplete;
    std::shared_ptr<Engine::AsyncOperation> mFirstLoad;
    float mLoadProgress = 0.0f;
    bool mFirstSceneReady = false;
    bool mRequiredSplashScreensComplete = false;
    bool mSplashScreenSequenceComplete = false;
    bool mIsInterruptible = false;
    bool mCurtainsShown = false;
    bool mCurtainsComplete = false;
    bool mFirstLoadStarted = false;
};

} // namespace Corvane::Core::Bootstrap
