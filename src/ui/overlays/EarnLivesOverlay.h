// The earn-lives dialog: offers a rewarded advert and adds the configured number of extra lives
// (never above the cap) when it is watched to the end. Waits up to 15 seconds for an advert to load.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class CanvasGroup;
class Label;
} // namespace Engine

namespace Plonkett::UI::Overlays {

class EarnLivesOverlay : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    enum class State { WaitingForAd = 0, Ready = 1, ShowingAd = 2, Error = 3, Skipped = 4, MaxedOut = 5 };

    /// Real seconds without a loaded advert before the dialog gives up.
    static constexpr float AD_WAIT_SECONDS = 15.0f;

    EarnLivesOverlay();

    Engine::CanvasGroup* m_DialogCanvasGroup = nullptr;
    Engine::Label* m_DescriptionLabel = nullptr;
    Engine::Label* m_WatchButtonLabel = nullptr;
    Engine::Label* m_FeedbackLabel = nullptr;
    Engine::Button* m_WatchButton = nullptr;

    void Show();
    void Hide();
    void Evt_WatchAdClick();
    void Evt_CloseButton();
    /// The back key closes the dialog except while an advert plays; true when it was taken.
    bool ProcessInput() override;

    State state() const { return mState; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetDefaultState();
    void SetUIState(State state);
    void OnAdCompleted();
    void OnAdSkipped();
    void SetInteractable(bool on);

    State mState = State::WaitingForAd;
    float mTimer = 0.0f;
    Engine::EventToken mCompletedToken{};
    Engine::EventToken mSkippedToken{};
};

} // namespace Plonkett::UI::Overlays
