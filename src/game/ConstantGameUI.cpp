/*
 * Keeps the score label current while enabled: both change events lead to the same redraw, which
 * picks its text by game mode.
 */
#include "game/ConstantGameUI.h"
#include "engine/render/Label.h"
#include "game/GameState.h"
#include "persistence/AppLogic.h"
#include <fmt/format.h>

namespace Plonkett::Game {

void ConstantGameUI::OnEnable() {
    if (!m_GameState) return;
    mPointsToken = m_GameState->OnPointsChanged.Add([this] { UpdateLabel(); });
    mPassedToken = m_GameState->OnObstaclesPassedChanged.Add([this] { UpdateLabel(); });
    // Changes made while disabled were not heard, so the label is redrawn at once.
    UpdateLabel();
}

void ConstantGameUI::OnDisable() {
    // The tokens belong to this state's events, so m_GameState must not be swapped while enabled.
    if (!m_GameState) return;
    m_GameState->OnPointsChanged.Remove(mPointsToken);
    m_GameState->OnObstaclesPassedChanged.Remove(mPassedToken);
}

void ConstantGameUI::UpdateLabel() {
    AppLogic* app = AppLogic::Instance();
    // Without the app the mode is unknown, and the label keeps its text.
    if (!app || !m_PointsLabel) return;
    if (app->CurrentGameMode() == GameMode::SinglePlayer)
        m_PointsLabel->SetText(
            fmt::format("{0} | {1}", m_GameState->Points(), m_GameState->ObstaclesPassed()));
    else
        m_PointsLabel->SetText(
            fmt::format("{0} vs {1}", m_GameState->VersusPtsLeft(), m_GameState->VersusPtsRight()));
}

} // namespace Plonkett::Game
