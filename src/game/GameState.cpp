/*
 * Stores the round's numbers and raises the matching event after each write through a setter, so a
 * listener already reads the new value.
 */
#include "game/GameState.h"

namespace Plonkett::Game {

void GameState::SetPoints(int32_t v) {
    mPoints = v;
    OnPointsChanged.Invoke();
}

void GameState::SetVersusPtsLeft(int32_t v) {
    mVersesPtsLeft = v;
    OnPointsChanged.Invoke();
}

void GameState::SetVersusPtsRight(int32_t v) {
    mVersesPtsRight = v;
    OnPointsChanged.Invoke();
}

void GameState::SetObstaclesPassed(int32_t v) {
    mObstaclesPassed = v;
    OnObstaclesPassedChanged.Invoke();
}

// The points event fires three times here; during the first, the versus points still hold their
// old values.
void GameState::Reset() {
    SetPoints(0);
    SetVersusPtsLeft(0);
    SetVersusPtsRight(0);
    PaddleHits = 0;
    ObstaclesFaced = 0;
    SetObstaclesPassed(0);
    LivesUsed = 0;
    UnlockedItems.clear();
    ScoreSaved = false;
}

void GameState::OnDestroy() {
    OnPointsChanged.Clear();
    OnObstaclesPassedChanged.Clear();
}

} // namespace Plonkett::Game
