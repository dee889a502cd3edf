// The game's icon as a scene: rendered once at build time into the PNG that is installed with the
// game and set on its window.
#pragma once

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

/// A neon field on a rounded tile: two paddles and a glowing puck between them. Made to be shot
/// square (--width N --height N --screenshot); the window's surface has no alpha, so the tile sits on the
/// darkest blue.
void BuildIcon(Engine::Scene& scene);

} // namespace Plonkett::Scenes
