// Glowing outlines in the neon look: a crisp line over a wide faint halo, made of shape sprites.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include <vector>

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes {

/// A circle outline of this radius centred on `parent`.
void GlowRing(Engine::GameObject* parent, float radius, Engine::Color color, int order = 3);
/// A rectangle outline of this size centred on `parent`.
void GlowFrame(Engine::GameObject* parent, Engine::Vector2 size, Engine::Color color, int order = 3);
/// A faint filled body under an outline, so the area reads as a surface.
void GlowFill(Engine::GameObject* parent, Engine::Vector2 size, Engine::Color color, bool round,
              int order = 1);
/// A convex outline (local points) as a filled polygon with its halo.
void GlowPolygon(Engine::GameObject* parent, std::vector<Engine::Vector2> points, Engine::Color color,
                 int order = 3);

} // namespace Plonkett::Scenes
