/*
 * Collects the obstacles below a node, initialises them and leaves them switched off until the
 * sequencer deals them.
 */
#include "game/obstacles/GameObstacleGroup.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include <algorithm>

namespace Plonkett::Game {

void GameObstacleGroup::Init(GameLogic* gameLogic) {
    mObstacles = gameObject()->GetComponentsInChildren<Obstacles::GameObstacleAbstract>(true);
    for (Obstacles::GameObstacleAbstract* obstacle : mObstacles) {
        obstacle->Init(gameLogic);
        obstacle->gameObject()->SetActive(false);
    }
    // Filtered only after the loop, so obstacles left out of this mode are switched off too; being
    // absent from the list, they are never dealt.
    if (GameLogic::CurrentGameMode() == GameMode::LeftVsRight)
        std::erase_if(mObstacles,
                      [](const Obstacles::GameObstacleAbstract* o) { return !o->ShowInLeftVsRight(); });
}

void GameObstacleGroup::Reset() {
    for (Obstacles::GameObstacleAbstract* obstacle : mObstacles)
        obstacle->gameObject()->SetActive(false);
}

} // namespace Plonkett::Game
