/*
 * Keeps the menu's registered controller and the behaviour its screens share: focus after the
 * in-transition, the back key and guarded switches. A controller registers itself in sInstance in
 * Awake and withdraws in OnDestroy, so the static lookups find it only in between. A back key
 * press runs from ProcessInput through BackKeyPressed to the back button's handler, which asks the
 * controller to go back. Both that handler and GoTo do nothing without a controller or while the
 * screen does not accept input.
 */
#include "ui/screens/ScreenController.h"
#include "audio/AudioIds.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"
#include "persistence/ComfortSettings.h"

namespace Plonkett::Screens {

namespace {
Engine::Ref<ScreenController> sInstance;
} // namespace

ScreenController* ScreenController::Instance() {
    return sInstance.get();
}

std::string ScreenController::CurrentScreenName() {
    ScreenController* c = Instance();
    if (!c) return {};
    if (ScreenAbstract* s = c->CurrentScreen()) return ToString(s->ScreenType());
    return {};
}

void ScreenController::Awake() {
    sInstance = this;
    ScreenControllerAbstract::Awake();
}

void ScreenController::OnDestroy() {
    // If another controller has registered itself since, destroying this one must not clear the
    // newer entry.
    if (sInstance.get() == this) sInstance.Reset();
}

void ScreenAbstract::TransitionIn(Screens::ScreenType prevType, std::function<void()> completeCallback) {
    Engine::Ref<ScreenAbstract> self(this);
    Base::TransitionIn(prevType, [self, completeCallback = std::move(completeCallback)] {
        if (ScreenAbstract* screen = self.get()) {
            Engine::Selectable* focus = screen->m_InitialFocus.get();
            // A screen with a focus scope leaves the focus to a dialog open over it.
            if (auto* scope = screen->GetComponent<Engine::FocusScope>()) {
                scope->m_FirstSelected = focus;
                scope->SelectFirst();
            } else if (focus && focus->isActiveAndEnabled()) {
                focus->Select();
            }
        }
        // Runs even when the screen is gone by now, so whoever waits for the transition still
        // hears of its end.
        if (completeCallback) completeCallback();
    });
}

ScreenAbstract::ScreenAbstract() {
    RegisterHandler("Evt_BackButtonClick", [this] { Evt_BackButtonClick(); });
}

void ScreenAbstract::Evt_BackButtonClick() {
    ScreenController* c = Controller();
    if (!c || !AcceptingInput()) return;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    if (!c->GoBack() && BackFallback() != Screens::ScreenType::None) c->ShowScreen(BackFallback());
}

bool ScreenAbstract::BackKeyPressed() const {
    return AcceptingInput() && Engine::Input::backKeyDown();
}

bool ScreenAbstract::ProcessInput() {
    if (BackKeyPressed()) Evt_BackButtonClick();
    return true;
}

void ScreenAbstract::GoTo(Screens::ScreenType type) {
    ScreenController* c = Controller();
    if (!c || !AcceptingInput()) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    c->ShowScreen(type);
}

const char* ScreenAbstract::TransitionState(bool in) const {
    const char* still = in ? STILL_TRANSITION_IN_ANIMATION_NAME : STILL_TRANSITION_OUT_ANIMATION_NAME;
    // Reduced motion alone is not enough: a screen whose animator lacks the still state plays its
    // usual transition.
    if (Core::ComfortSettings::ReduceMotion() && m_Animator &&
        m_Animator->HasState(Engine::Animator::StringToHash(still)))
        return still;
    return Base::TransitionState(in);
}

} // namespace Plonkett::Screens
