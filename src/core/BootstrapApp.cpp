/*
 * Runs the boot as a set of coroutines and callbacks that meet in a few flags. Start begins
 * BootSequence, which subscribes to the initializer's event and loads that scene; the event then
 * starts LoadFirstScene. Animation events and HoldCurtains set flags that LoadFirstScene polls
 * until the splash, the curtains and the load are all finished, and only then does the new scene
 * activate. The component can be destroyed during a wait, so the coroutines hold a Ref and check
 * it before they touch a member again.
 */
#include "core/BootstrapApp.h"
#include "core/InitializerCompleteEvent.h"
#include "core/Scenes.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "persistence/PlayerPrefIds.h"
#include "ui/LoadingOverlay.h"
#include <algorithm>
#include <fmt/format.h>

namespace Corvane::Core::Bootstrap {

using Corvane::Core::Utils::Scenes;

BootstrapApp::BootstrapApp() {
    // The splash animation calls these by name, so the strings must match the event names stored
    // in it.
    RegisterHandler("AnimEvent_IsInterruptible", [this] { AnimEvent_IsInterruptible(); });
    RegisterHandler("AnimEvent_IsNotInterruptible", [this] { AnimEvent_IsNotInterruptible(); });
    RegisterHandler("AnimEvent_RequiredSplashScreensComplete",
                    [this] { AnimEvent_RequiredSplashScreensComplete(); });
    RegisterHandler("AnimEvent_SplashSequenceComplete", [this] { AnimEvent_SplashSequenceComplete(); });
}

const char* BootstrapApp::FirstScene() {
    // With no stored flag the default 0 leads to the main menu.
    return Engine::PlayerPrefs::GetInt(Plonkett::PlayerPrefIds::InGameFlag, 0) > 0 ? Scenes::GameController
                                                                                   : Scenes::MainMenu;
}

void BootstrapApp::Start() {
    if (!m_SpashAnimator) m_SpashAnimator = GetComponentInChildren<Engine::Animator>(true);
    BootSequence();
}

void BootstrapApp::OnDestroy() {
    // The delegate is set only once BootSequence has run, so there may be nothing to unsubscribe.
    if (mOnComplete) ::Utils::EventManager::Unsubscribe(mOnComplete);
}

bool BootstrapApp::AnyPress() const {
    if (Engine::Input::GetMouseButtonDown(0)) return true;
    for (const Engine::Touch& t : Engine::Input::touches())
        if (t.phase == Engine::TouchPhase::Began) return true;
    // Starts at 1 to leave out key code 0.
    for (int k = 1; k < Engine::KEY_CODE_COUNT; ++k)
        if (Engine::Input::GetKeyDown(static_cast<Engine::KeyCode>(k))) return true;
    return false;
}

void BootstrapApp::Update() {
    // A press outside the interruptible stretch is dropped, not remembered: AnyPress sees only
    // what went down in this frame.
    if (mIsInterruptible && m_SpashAnimator && AnyPress()) m_SpashAnimator->SetTrigger("UserInterrupted");
}

Engine::Task<> BootstrapApp::BootSequence() {
    Engine::Ref<BootstrapApp> self(this);
    // Subscribed before the load starts, so that an event sent while the scene is still loading is
    // not missed.
    mOnComplete = ::Utils::EventDelegate<Init::InitializerCompleteEvent>([self](const auto&) {
        if (BootstrapApp* boot = self.get()) boot->OnInitializerComplete();
    });
    ::Utils::EventManager::Subscribe(mOnComplete);
    // Additive, because a Single load would replace the boot scene, and this component with it.
    auto load = Engine::SceneManager::LoadSceneAsync(Scenes::Initizalizer, Engine::LoadSceneMode::Additive);
    while (!load->isDone()) {
        mLoadProgress = load->progress() * 0.5f;
        co_await Engine::Delay(0.5);
        if (!self.get()) co_return;
    }
    // LoadFirstScene may already have moved the progress past one half during the last wait; the
    // maximum keeps the bar from jumping back.
    mLoadProgress = std::max(0.5f, mLoadProgress);
}

void BootstrapApp::OnInitializerComplete() {
    if (mSplashScreenSequenceComplete && !mCurtainsShown) ShowCurtains();
    // A second event must not load the scene twice; LoadFirstScene sets the flag before its first
    // wait.
    if (!mFirstLoadStarted) LoadFirstScene();
}

void BootstrapApp::ShowCurtains() {
    mCurtainsShown = true;
    Engine::Ref<BootstrapApp> self(this);
    auto closed = [self] {
        if (BootstrapApp* boot = self.get()) boot->HoldCurtains();
    };
    // Without an overlay the callback runs at once, so the hold still starts and the boot does not
    // wait forever for mCurtainsComplete.
    if (Plonkett::UI::LoadingOverlay* overlay = Plonkett::UI::LoadingOverlay::Instance())
        overlay->ShowCurtains(true, closed);
    else
        closed();
}

Engine::Task<> BootstrapApp::HoldCurtains() {
    Engine::Ref<BootstrapApp> self(this);
    co_await Engine::Delay(m_CurtainHoldSeconds);
    if (BootstrapApp* boot = self.get()) boot->mCurtainsComplete = true;
}

Engine::Task<> BootstrapApp::LoadFirstScene() {
    mFirstLoadStarted = true;
    Engine::Ref<BootstrapApp> self(this);
    mLoadProgress = 0.5f;
    const std::string scene = FirstScene();
    auto load = Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Single);
    // A Single load removes the boot scene when it activates, so activation is held until the
    // splash and curtains are done.
    load->allowSceneActivation = false;
    mFirstLoad = load;
    while (!load->isDone()) {
        BootstrapApp* boot = self.get();
        if (!boot) co_return;
        // A held load waits at 0.9, which counts as ready here. The overall progress then stands
        // at 0.9 * 0.5 + 0.5 = 0.95.
        if (!boot->mFirstSceneReady && load->progress() == 0.9f) {
            boot->mFirstSceneReady = true;
            if (boot->m_SpashAnimator) boot->m_SpashAnimator->SetBool("RequiredScenesLoaded", true);
        }
        // Covers a splash that ends after the initializer's event, when OnInitializerComplete
        // could not yet show the curtains.
        if (boot->mSplashScreenSequenceComplete && !boot->mCurtainsShown) boot->ShowCurtains();
        if (boot->mSplashScreenSequenceComplete && boot->mCurtainsComplete && boot->mFirstSceneReady)
            load->allowSceneActivation = true;
        boot->mLoadProgress = load->progress() * 0.5f + 0.5f;
        if (Engine::Log::Heard(Engine::LogLevel::Debug))
            Engine::Log::Debug(
                fmt::format("Bootstrap App - {0} and {1} - {2}%", boot->mFirstSceneReady ? "True" : "False",
                            boot->mRequiredSplashScreensComplete ? "True" : "False", load->progress()));
        co_await Engine::Delay(0.1);
    }
    // Uses locals only, since the activation may have destroyed this component by now.
    if (Engine::Scene* loaded = Engine::SceneManager::GetSceneByName(scene))
        Engine::SceneManager::SetActiveScene(loaded);
}

} // namespace Corvane::Core::Bootstrap
