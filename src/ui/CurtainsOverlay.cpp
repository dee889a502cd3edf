/*
 * Runs one transition at a time and reports its end to the caller. Each start stores a callback
 * and whether to hide afterwards, then plays the sliding or the fading animation, as the
 * reduced-motion setting says at that moment. The relay's completion event leads both directions
 * into OnAnimationComplete.
 */
#include "ui/CurtainsOverlay.h"
#include "audio/AudioIds.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "persistence/ComfortSettings.h"
#include "util/AnimationEventRelay.h"

namespace Plonkett::UI {

CurtainsOverlay::CurtainsOverlay() {
    RegisterHandler("Evt_LogoTouch", [this] { Evt_LogoTouch(); });
}

void CurtainsOverlay::Awake() {
    if (m_Relay) m_Relay->OnAnimationComplete.Add([this] { OnAnimationComplete(); });
}

void CurtainsOverlay::TransitionIn(bool showLogo, std::function<void()> callback) {
    for (auto& logo : m_LogoObjects)
        if (Engine::GameObject* g = logo.get()) g->SetActive(showLogo);
    // An earlier TransitionOut may have left the object inactive, so it is switched on before its
    // animation plays.
    gameObject()->SetActive(true);
    mAnimCallback = std::move(callback);
    mHideOnComplete = false;
    if (m_Animator)
        m_Animator->Play(Core::ComfortSettings::ReduceMotion() ? FADE_CLOSE_ANIMATION : CLOSE_ANIMATION);
}

void CurtainsOverlay::TransitionOut(std::function<void()> callback) {
    mAnimCallback = std::move(callback);
    mHideOnComplete = true;
    if (m_Animator)
        m_Animator->Play(Core::ComfortSettings::ReduceMotion() ? FADE_OPEN_ANIMATION : OPEN_ANIMATION);
}

void CurtainsOverlay::Evt_LogoTouch() {
    Plonkett::AudioIds::Play2D(Plonkett::AudioIds::LogoSqueek);
}

void CurtainsOverlay::OnAnimationComplete() {
    // Moved out and cleared before the call, so a callback that starts another transition can
    // store its own without it being wiped afterwards.
    auto callback = std::move(mAnimCallback);
    mAnimCallback = nullptr;
    if (callback) callback();
    if (mHideOnComplete) gameObject()->SetActive(false);
}

} // namespace Plonkett::UI
