// Every obstacle kind a level can place, by name: the list the obstacle gallery plays from.
#pragma once
#include <span>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes {

struct CatalogueObstacle {
    const char* name;
    /// Builds the obstacle under a group node; returns its root.
    Engine::GameObject* (*build)(Engine::GameObject* group);
};

std::span<const CatalogueObstacle> ObstacleCatalogue();
/// The entry of that name (case-sensitive), or null.
const CatalogueObstacle* FindCatalogueObstacle(std::string_view name);

} // namespace Plonkett::Scenes
