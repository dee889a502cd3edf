// The test scene "ObstacleGallery": a real round in a bare field ("ObstacleGalleryField") whose only
// obstacle is the one chosen on the command line, so it enters again each time it leaves.
#pragma once
#include <optional>
#include <string>

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

/// Picks the gallery's obstacle by catalogue name. "list" prints the names (one a line) and gives exit
/// code 0; an unknown name prints an error and gives 2; a known or empty name (the first) gives nothing.
std::optional<int> ChooseGalleryObstacle(const std::string& name);
/// The name the gallery plays.
const std::string& GalleryObstacle();
void BuildObstacleGallery(Engine::Scene& scene);
void BuildObstacleGalleryField(Engine::Scene& scene);

} // namespace Plonkett::Scenes
