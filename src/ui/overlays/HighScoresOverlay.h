// The per-level high-score table: the level's name and its top rows, each with its score, the round's
// own score highlighted in colour; rows beyond the table read "---".
#pragma once
#include "core/IInputReceiver.h"
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/GameLevelId.h"
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Label;
} // namespace Engine

namespace Plonkett::UI::Overlays {

class HighScoresOverlay : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    HighScoresOverlay();

    Engine::CanvasGroup* m_DialogCanvasGroup = nullptr;
    Engine::Label* m_LevelNameLabel = nullptr;
    /// One label per row, best first.
    std::vector<Engine::Label*> m_ScoreLabels;
    /// Beside each score row: the day the score was made, in the culture's short form.
    std::vector<Engine::Label*> m_DateLabels;
    Engine::Color m_HighlightedScoreColor = Engine::Color::white();
    /// Beside the best entry; shown when the level's best round is kept as a replay of that score.
    Engine::GameObject* m_WatchBestButton = nullptr;
    /// Copy the best replay beside the data folder; play the newest replay of the level found there.
    /// In the browser Export offers a download and Import opens the file picker.
    Engine::GameObject* m_ExportButton = nullptr;
    Engine::GameObject* m_ImportButton = nullptr;

    /// Fills the table of the level and shows the dialog; -1 highlights nothing.
    void Show(Game::GameLevelId gameId, int highlightScore = -1);
    void Hide();
    void Evt_CloseButton();
    /// Plays the level's best round again.
    void Evt_WatchBestClick();
    void Evt_ExportClick();
    void Evt_ImportClick();
    /// The back key closes the dialog; true when it was taken.
    bool ProcessInput() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Plays the newest replay of the level in the exchange folder, or logs why it cannot.
    void PlayNewestShared();
    std::string mLevel;
    bool mAwaitingFile = false; ///< the browser's picker is open for a replay file
};

} // namespace Plonkett::UI::Overlays
