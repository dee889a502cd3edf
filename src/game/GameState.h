// The round's numbers: score, versus points, paddle hits, obstacle counts, lives used and unlocks.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/GameUnlockItem.h"
#include <cstdint>
#include <vector>

namespace Plonkett::Game {

class GameState : public Engine::Component {
public:
    /// Raised by the Points, VersusPtsLeft and VersusPtsRight setters.
    Engine::Event<> OnPointsChanged;
    /// Raised by the ObstaclesPassed setter.
    Engine::Event<> OnObstaclesPassedChanged;

    int32_t PaddleHits = 0;
    int32_t ObstaclesFaced = 0;
    int32_t LivesUsed = 0;
    std::vector<GameUnlockItem> UnlockedItems;
    bool ScoreSaved = false;

    int32_t Points() const { return mPoints; }
    void SetPoints(int32_t v);
    int32_t VersusPtsLeft() const { return mVersesPtsLeft; }
    void SetVersusPtsLeft(int32_t v);
    int32_t VersusPtsRight() const { return mVersesPtsRight; }
    void SetVersusPtsRight(int32_t v);
    int32_t ObstaclesPassed() const { return mObstaclesPassed; }
    void SetObstaclesPassed(int32_t v);

    /// Zeroes every number through its setter (so the change events fire) and clears the unlocks.
    void Reset();

protected:
    void Awake() override { Reset(); }
    void OnDestroy() override;

private:
    int32_t mPoints = 0;
    int32_t mVersesPtsRight = 0;
    int32_t mVersesPtsLeft = 0;
    int32_t mObstaclesPassed = 0;
};

} // namespace Plonkett::Game
