/*
 * Stores a random count that the obstacle sequencer lowers as it deals and draws again when it
 * runs out; the built-in range is used only when there is no remote configuration.
 */
#include "game/obstacles/ExtraLifeCounter.h"
#include "engine/base/Random.h"
#include "game/StatIds.h"
#include "persistence/RemoteConfig.h"
#include "persistence/StatsData.h"

namespace Plonkett::Game::Obstacles {

void SetNextExtraLifeObstacleCounter() {
    int n = Engine::Random::Range(10, 30);
    if (const Config::RemoteConfig* config = Config::RemoteConfig::Instance())
        n = Engine::Random::Range(config->ExtraLifeObstacleMin, config->ExtraLifeObstacleMax);
    Corvane::Persistence::StatsData::Set(StatIds::NextExtraLifeObstacle, n);
}

} // namespace Plonkett::Game::Obstacles
