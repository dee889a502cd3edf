/*
 * Runs the extra-lives dialog as a small state machine. Enabling it subscribes to the advert
 * service and picks a starting state from the life count and advert readiness; Update then moves a
 * waiting dialog on to ready or error. A watch click hands over to the service, whose completed or
 * skipped event brings control back, pays out if due and chooses the next state.
 */
#include "ui/overlays/EarnLivesOverlay.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/platform/Services.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/StatIds.h"
#include "localization/Localization.h"
#include "persistence/ProgressSave.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Settings.h"
#include "persistence/StatsData.h"
#include <algorithm>
#include <fmt/format.h>

namespace Plonkett::UI::Overlays {

using Corvane::Persistence::StatsData;
using Halverd::Localization::Localization;

namespace {

// Falls back to 10 lives without a remote configuration; it is read again on each call.
int RewardAmount() {
    Config::RemoteConfig* config = Config::RemoteConfig::Instance();
    return config ? config->ExtraLivesAdRewardAmount : 10;
}
int MaxLives() {
    Config::RemoteConfig* config = Config::RemoteConfig::Instance();
    return config ? config->ExtraLivesMaxTotal : 50;
}
void TempMute(bool muted) {
    if (Core::Settings* settings = Core::Settings::Instance()) settings->SetTempMute(muted);
}
} // namespace

EarnLivesOverlay::EarnLivesOverlay() {
    ENGINE_HANDLER(Evt_WatchAdClick);
    ENGINE_HANDLER(Evt_CloseButton);
}

void EarnLivesOverlay::SetInteractable(bool on) {
    if (m_DialogCanvasGroup) m_DialogCanvasGroup->m_Interactable = on;
}

// Interactivity is restored here because a watch click turns it off. The state is chosen last,
// once both advert events have their handlers.
void EarnLivesOverlay::OnEnable() {
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Popup,
                                                  true);
    SetInteractable(true);
    if (m_DescriptionLabel)
        m_DescriptionLabel->SetText(
            Localization::FormatPlural("ad_eanDesc", RewardAmount(), {RewardAmount(), MaxLives()}));
    Engine::RewardedAdService& ads = Engine::Services::RewardedAds();
    mCompletedToken = ads.OnAdCompleted.Add([this](const Engine::AdInfo&) { OnAdCompleted(); });
    mSkippedToken = ads.OnAdSkipped.Add([this](const Engine::AdInfo&) { OnAdSkipped(); });
    SetDefaultState();
}

void EarnLivesOverlay::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
    // The pointer can be null, so disabling still works when no advert service is left.
    if (Engine::RewardedAdService* ads = Engine::Services::currentRewardedAds()) {
        ads->OnAdCompleted.Remove(mCompletedToken);
        ads->OnAdSkipped.Remove(mSkippedToken);
    }
}

// The cap is tested before the advert: with a cap of 50, 49 lives still get an offer and 50 give
// MaxedOut.
void EarnLivesOverlay::SetDefaultState() {
    mTimer = 0.0f;
    if (StatsData::Get(Game::StatIds::NumOfLives) < MaxLives())
        SetUIState(Engine::Services::RewardedAds().IsReady() ? State::Ready : State::WaitingForAd);
    else
        SetUIState(State::MaxedOut);
}

void EarnLivesOverlay::Update() {
    if (mState != State::WaitingForAd) return;
    // Readiness is tested before the timeout, so an advert that turns up in the frame the limit
    // passes is still offered.
    if (Engine::Services::RewardedAds().IsReady()) {
        SetUIState(State::Ready);
        return;
    }
    // Unscaled time keeps the wait in real seconds whatever the game's time scale.
    mTimer += Engine::Time::unscaledDeltaTime();
    if (mTimer > AD_WAIT_SECONDS) SetUIState(State::Error);
}

void EarnLivesOverlay::SetUIState(State state) {
    mState = state;
    // The button and the feedback label exclude each other: the button shows in the two offer
    // states, enabled in Ready alone, and the label in the other four.
    const bool offer = state == State::WaitingForAd || state == State::Ready;
    if (m_WatchButton) {
        m_WatchButton->gameObject()->SetActive(offer);
        m_WatchButton->SetInteractable(state == State::Ready);
    }
    if (m_FeedbackLabel) m_FeedbackLabel->gameObject()->SetActive(!offer);
    if (offer) {
        if (m_WatchButtonLabel)
            m_WatchButtonLabel->SetText(
                Localization::Get(state == State::Ready ? "ad_watchAd" : "ad_pleaseWait"));
        return;
    }
    if (!m_FeedbackLabel) return;
    switch (state) {
    case State::ShowingAd:
        m_FeedbackLabel->SetText(Localization::Get("ad_pleaseWait"));
        break;
    case State::MaxedOut:
        m_FeedbackLabel->SetText(Localization::FormatPlural("ad_maxreached", MaxLives(), {MaxLives()}));
        break;
    default:
        m_FeedbackLabel->SetText(Localization::Get("ad_somethingWrong"));
        break;
    }
}

void EarnLivesOverlay::Evt_WatchAdClick() {
    if (mState != State::Ready) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    // State, interactivity and mute are set before the advert is shown, so an answer arriving
    // during that call would not be overwritten afterwards.
    SetUIState(State::ShowingAd);
    SetInteractable(false);
    TempMute(true);
    Config::RemoteConfig* config = Config::RemoteConfig::Instance();
    Engine::Log::Debug(fmt::format("Quaxo Evt_WatchAdClick {0} {1}",
                                   config && config->showATTAfterAd ? "True" : "False",
                                   config ? config->numAdsBeforeATTPopup : -1));
    Engine::Services::RewardedAds().Show();
    // Showing stays until the service answers; the button stays hidden meanwhile.
}

void EarnLivesOverlay::OnAdCompleted() {
    TempMute(false);
    AudioIds::Play2D(AudioIds::ExtraLifeAwarded);
    const int lives = StatsData::Get(Game::StatIds::NumOfLives);
    // With a reward of 10 and a cap of 50, 45 lives become min(55, 50) = 50.
    StatsData::Set(Game::StatIds::NumOfLives, std::min(lives + RewardAmount(), MaxLives()));
    ProgressSave::Commit("lives reward");
    SetInteractable(true);
    // Must follow the stored count, so that reaching the cap leads to MaxedOut instead of another
    // offer.
    SetDefaultState();
}

void EarnLivesOverlay::OnAdSkipped() {
    SetInteractable(true);
    TempMute(false);
    SetUIState(State::Skipped);
}

void EarnLivesOverlay::Show() {
    gameObject()->SetActive(true);
}

void EarnLivesOverlay::Hide() {
    gameObject()->SetActive(false);
}

void EarnLivesOverlay::Evt_CloseButton() {
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    Hide();
}

bool EarnLivesOverlay::ProcessInput() {
    // The key is left unclaimed during an advert: closing would remove the handlers that end the
    // mute and pay the reward.
    if (!Engine::Input::backKeyDown() || mState == State::ShowingAd) return false;
    Evt_CloseButton();
    return true;
}

} // namespace Plonkett::UI::Overlays
