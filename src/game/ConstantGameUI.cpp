/*
 * Keeps the in-game score line, side captions and lives label in step with the game state, the
 * game mode and the language. The score line is rewritten by the game state's events, while the
 * captions are polled every frame and rewritten only when a combined key changes. Enabling
 * subscribes and refreshes everything; disabling removes the same subscriptions through their
 * stored tokens.
 */
#include "game/ConstantGameUI.h"
#include "engine/render/Label.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "localization/Localization.h"
#include "persistence/AppLogic.h"
#include "persistence/StatsData.h"
#include <fmt/format.h>

namespace Plonkett::Game {

void ConstantGameUI::OnEnable() {
    if (!m_GameState) return;
    mPointsToken = m_GameState->OnPointsChanged.Add([this] { UpdateLabel(); });
    mPassedToken = m_GameState->OnObstaclesPassedChanged.Add([this] { UpdateLabel(); });
    UpdateLabel();
    // Forgetting the key forces the captions to be written again; being negative, it also does not
    // count as a mode change.
    mCaptionKey = -1;
    UpdateCaptions();
}

void ConstantGameUI::OnDisable() {
    if (!m_GameState) return;
    m_GameState->OnPointsChanged.Remove(mPointsToken);
    m_GameState->OnObstaclesPassedChanged.Remove(mPassedToken);
}

void ConstantGameUI::UpdateLabel() {
    AppLogic* app = AppLogic::Instance();
    if (!app || !m_PointsLabel) return;
    if (app->CurrentGameMode() == GameMode::SinglePlayer)
        m_PointsLabel->SetText(
            fmt::format("{0} | {1}", m_GameState->Points(), m_GameState->ObstaclesPassed()));
    else
        m_PointsLabel->SetText(
            fmt::format("{0} vs {1}", m_GameState->VersusPtsLeft(), m_GameState->VersusPtsRight()));
}

void ConstantGameUI::Update() {
    UpdateCaptions();
}

// The key holds the lives in the low 32 bits, the mode in bit 32 and the texts version above:
// version 0, single player and 3 lives give 4294967299.
void ConstantGameUI::UpdateCaptions() {
    AppLogic* app = AppLogic::Instance();
    if (!app) return;
    using Halverd::Localization::Localization;
    const bool single = app->CurrentGameMode() == GameMode::SinglePlayer;
    // Versus play uses 0, so the stored lives cannot cause a rewrite there.
    const int lives = single ? Corvane::Persistence::StatsData::Get(StatIds::NumOfLives) : 0;
    // One number for everything the captions show, so that a frame with no change costs a comparison.
    const int64_t key = (static_cast<int64_t>(Localization::TextsVersion()) << 33) |
                        (static_cast<int64_t>(single) << 32) | static_cast<uint32_t>(lives);
    if (key == mCaptionKey) return;
    const bool modeChanged = mCaptionKey >= 0 && ((mCaptionKey >> 32) & 1) != (key >> 32 & 1);
    mCaptionKey = key;
    // The score line's format depends on the mode, and a mode change alone raises no points event.
    if (modeChanged) UpdateLabel();
    if (m_LeftCaption) m_LeftCaption->SetText(Localization::Get(single ? "hud_score" : "leftsside"));
    if (m_RightCaption) m_RightCaption->SetText(Localization::Get(single ? "hud_passed" : "rightside"));
    if (m_LivesLabel) {
        m_LivesLabel->gameObject()->SetActive(single);
        m_LivesLabel->SetText(Localization::Format("hud_lives", lives));
    }
}

} // namespace Plonkett::Game
