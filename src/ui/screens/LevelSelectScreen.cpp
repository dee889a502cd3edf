/*
 * Drives the level selection screen. Enabling it restores the stored level and subscribes to the
 * list and the game mode; both events lead to SetCurrentLevelById, which refreshes the thumbnail,
 * buttons and information text from the level's availability. Playing stores the chosen level and
 * then changes to the round's scene. The remaining handlers open dialogs, go to the settings or
 * switch the mode.
 */
#include "ui/screens/LevelSelectScreen.h"
#include "audio/AudioIds.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/GameLevelDefinition.h"
#include "localization/Localization.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "ui/LevelAvailability.h"
#include "ui/LevelSelectList.h"
#include "ui/LevelThumbnailStack.h"
#include "ui/LoadingOverlay.h"
#include "ui/overlays/EarnLivesOverlay.h"
#include "ui/overlays/HighScoresOverlay.h"
#include "ui/overlays/QuitOverlay.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

using Game::GameLevelDefinition;
using Game::GameLevelId;
using Halverd::Localization::Localization;

LevelSelectScreen::LevelSelectScreen() {
    RegisterHandler("Evt_PlayClick", [this] { Evt_PlayClick(); });
    RegisterHandler("Evt_SettingsClick", [this] { Evt_SettingsClick(); });
    RegisterHandler("Evt_GetMoreLivesClick", [this] { Evt_GetMoreLivesClick(); });
    RegisterHandler("Evt_HighScoreClick", [this] { Evt_HighScoreClick(); });
    RegisterHandler("Evt_ToggleGameMode", [this] { Evt_ToggleGameMode(); });
}

// The first level in the order serves twice: as the default when nothing is stored, and as the
// fallback when the stored name matches no level.
GameLevelId LevelSelectScreen::StoredLevel() {
    const GameLevelId first = GameLevelDefinition::LevelOrder().front().Id;
    const std::string stored =
        Engine::PlayerPrefs::GetString(PlayerPrefIds::CurrentLevelId, Game::ToString(first));
    const GameLevelDefinition* level = GameLevelDefinition::FindByName(stored);
    return level ? level->Id : first;
}

void LevelSelectScreen::OnEnable() {
    ScreenAbstract::OnEnable();
    const GameLevelId level = StoredLevel();
    SetCurrentLevelById(level);
    // The handlers hold a checked reference instead of a bare pointer, so a call after this screen
    // is gone does nothing.
    Engine::Ref<LevelSelectScreen> self(this);
    if (UI::LevelSelectList* list = m_LevelSelectList.get()) {
        // Selecting before subscribing keeps this initial choice from coming back through the
        // handler below; the screen was already updated above.
        list->SelectById(level);
        mSelectionToken = list->OnSelection += [self](GameLevelId id) {
            if (self) self->SetCurrentLevelById(id);
        };
    }
    if (AppLogic* app = AppLogic::Instance())
        mModeToken = app->GameModeChanged += [self](Game::GameMode) {
            // Selecting the same level again recalculates everything that depends on the mode,
            // such as whether the high-score button shows.
            if (self && self->mSelectedLevelDefinition)
                self->SetCurrentLevelById(self->mSelectedLevelDefinition->Id);
        };
}

// Removes both handlers by their tokens; without this, each new enabling would add another pair.
void LevelSelectScreen::OnDisable() {
    ScreenAbstract::OnDisable();
    if (UI::LevelSelectList* list = m_LevelSelectList.get()) list->OnSelection -= mSelectionToken;
    if (AppLogic* app = AppLogic::Instance()) app->GameModeChanged -= mModeToken;
}

// An unknown id changes nothing, so the previous selection stays. A level that is coming soon
// counts as unlocked for the thumbnail and high scores, but its play button stays disabled.
void LevelSelectScreen::SetCurrentLevelById(GameLevelId levelId) {
    const GameLevelDefinition* level = GameLevelDefinition::Find(levelId);
    if (!level) return;
    mSelectedLevelDefinition = level;
    const UI::LevelAvailability availability = UI::AvailabilityOf(level);
    const bool unlocked = availability != UI::LevelAvailability::Locked;
    if (UI::LevelThumbnailStack* stack = m_LevelThumbnailStack.get())
        stack->UpdateDisplay(levelId, !unlocked, true);
    if (Engine::Button* play = m_PlayButton.get())
        play->SetInteractable(availability == UI::LevelAvailability::Playable);
    const AppLogic* app = AppLogic::Instance();
    // Without an AppLogic instance the mode counts as single player, so the scores of an unlocked
    // level remain reachable.
    const bool single = !app || app->CurrentGameMode() == Game::GameMode::SinglePlayer;
    if (Engine::GameObject* scores = m_HighScoreButton.get()) scores->SetActive(unlocked && single);
    UpdateInfo();
}

void LevelSelectScreen::UpdateInfo() {
    Engine::Label* info = m_InfoLabel.get();
    const GameLevelDefinition* level = mSelectedLevelDefinition;
    if (!info || !level) return;
    switch (UI::AvailabilityOf(level)) {
    case UI::LevelAvailability::Locked:
        // Clears the text, since a level selected earlier may have left its best score there.
        info->SetText({});
        break;
    case UI::LevelAvailability::ComingSoon:
        info->SetText(Localization::Get("levelselect_comingsoon"));
        break;
    case UI::LevelAvailability::Playable:
        info->SetText(Localization::Format(
            "levelselect_best", Corvane::Persistence::StatsData::Get(level->StatIdHighestScore()),
            Corvane::Persistence::StatsData::Get(level->StatIdHighestObstaclesPassed())));
        break;
    }
}

void LevelSelectScreen::Evt_PlayClick() {
    UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance();
    // A press during a running scene change is dropped before any sound or saving.
    if (overlay && overlay->IsChangingScene()) return;
    // Availability is checked again at the click, not taken from the button's state set at
    // selection time.
    if (UI::AvailabilityOf(mSelectedLevelDefinition) != UI::LevelAvailability::Playable) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    const UI::LevelSelectList* list = m_LevelSelectList.get();
    // The list's own current level wins; the screen's selection is used when there is no list.
    const GameLevelId chosen = list ? list->LevelId() : mSelectedLevelDefinition->Id;
    // Written under the key StoredLevel reads, and saved before the scene change, so returning to
    // this screen restores the level.
    Engine::PlayerPrefs::SetString(PlayerPrefIds::CurrentLevelId, Game::ToString(chosen));
    Engine::PlayerPrefs::Save();
    // No second press while the curtains close.
    SetAcceptingInput(false);
    // Without the curtains (a menu started on its own) the round loads directly.
    if (overlay)
        overlay->ChangeScene("GameController");
    else
        Engine::SceneManager::LoadScene("GameController");
}

void LevelSelectScreen::Evt_SettingsClick() {
    GoTo(Screens::ScreenType::Settings);
}

void LevelSelectScreen::Evt_GetMoreLivesClick() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    if (UI::Overlays::EarnLivesOverlay* overlay = m_EarnLivesOverlay.get()) overlay->Show();
}

void LevelSelectScreen::Evt_HighScoreClick() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    if (UI::Overlays::HighScoresOverlay* overlay = m_HighScoresOverlay.get();
        overlay && mSelectedLevelDefinition)
        overlay->Show(mSelectedLevelDefinition->Id);
}

void LevelSelectScreen::Evt_ToggleGameMode() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    AppLogic* app = AppLogic::Instance();
    if (!app) return;
    // Only the mode is set here; the screen refreshes through the GameModeChanged handler added in
    // OnEnable. Any mode other than single player switches back to single player.
    app->SetCurrentGameMode(app->CurrentGameMode() == Game::GameMode::SinglePlayer
                                ? Game::GameMode::LeftVsRight
                                : Game::GameMode::SinglePlayer);
}

// Claims the input on every call, with or without a back key press, and even when there is no quit
// dialog to show.
bool LevelSelectScreen::ProcessInput() {
    // The quit question comes up even while the screen is still sliding in.
    if (Engine::Input::backKeyDown())
        if (UI::Overlays::QuitOverlay* quit = m_QuitOverlay.get()) quit->Show();
    return true;
}

} // namespace Plonkett::Screens
