/*
 * Sorts a level into one of three states for the menu; the id overload looks up the definition and
 * passes it on.
 */
#include "ui/LevelAvailability.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLevelDefinition.h"

namespace Plonkett::UI {

LevelAvailability AvailabilityOf(const Game::GameLevelDefinition* level) {
    // Locked is tested first, so a locked level without a scene reports Locked, not ComingSoon.
    if (!level || !level->IsUnlocked()) return LevelAvailability::Locked;
    if (!Engine::SceneManager::HasScene(level->LevelPath)) return LevelAvailability::ComingSoon;
    return LevelAvailability::Playable;
}

LevelAvailability AvailabilityOf(Game::GameLevelId id) {
    return AvailabilityOf(Game::GameLevelDefinition::Find(id));
}

} // namespace Plonkett::UI
