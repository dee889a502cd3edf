// The level select screen, the menu's home: the carousel of levels, the large thumbnail with the unlock
// hint of a locked level, the level's best score and most obstacles passed, the game-mode toggle, play
// (only for an open level that has a scene), high scores, more lives and settings. The back key opens
// the quit overlay.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "game/GameLevelId.h"
#include "ui/screens/ScreenAbstract.h"
#include <string>

namespace Engine {
class Button;
class Label;
} // namespace Engine

namespace Plonkett::Game {
struct GameLevelDefinition;
}

namespace Plonkett::UI {
class LevelSelectList;
class LevelThumbnailStack;
} // namespace Plonkett::UI

namespace Plonkett::UI::Overlays {
class EarnLivesOverlay;
class HighScoresOverlay;
class QuitOverlay;
} // namespace Plonkett::UI::Overlays

namespace Plonkett::Screens {

class LevelSelectScreen : public ScreenAbstract {
public:
    LevelSelectScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::LevelSelect; }

    Engine::Ref<UI::LevelSelectList> m_LevelSelectList;
    Engine::Ref<UI::LevelThumbnailStack> m_LevelThumbnailStack;
    Engine::Ref<Engine::Button> m_PlayButton;
    Engine::Ref<Engine::GameObject> m_HighScoreButton;
    /// The dialogs opened by their buttons and the back key; any may be missing.
    Engine::Ref<UI::Overlays::EarnLivesOverlay> m_EarnLivesOverlay;
    Engine::Ref<UI::Overlays::HighScoresOverlay> m_HighScoresOverlay;
    Engine::Ref<UI::Overlays::QuitOverlay> m_QuitOverlay;
    /// Best score and most obstacles of an open level, "coming soon" for one without a scene.
    Engine::Ref<Engine::Label> m_InfoLabel;

    void Evt_PlayClick();
    void Evt_SettingsClick();
    void Evt_GetMoreLivesClick();
    void Evt_HighScoreClick();
    void Evt_ToggleGameMode();

    /// The level stored under "currentlevelid" (ignoring case), else the first level of the catalogue.
    static Game::GameLevelId StoredLevel();
    const Game::GameLevelDefinition* SelectedLevel() const { return mSelectedLevelDefinition; }
    void SetCurrentLevelById(Game::GameLevelId levelId);

    void OnEnable() override;
    void OnDisable() override;
    bool ProcessInput() override;

private:
    void UpdateInfo();
    const Game::GameLevelDefinition* mSelectedLevelDefinition = nullptr;
    Engine::EventToken mSelectionToken{};
    Engine::EventToken mModeToken{};
};

} // namespace Plonkett::Screens
