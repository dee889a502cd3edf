// The frame every level shares: walls, paddles, end zones, the obstacle parent, the escape guard and
// the puck template. The numbers keep more than a puck's diameter between a paddle's end and a wall
// at the paddle's furthest travel, so a paddle can never squeeze the puck through a wall.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/Shapes.h"
#include <string>

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Plonkett::Scenes {

inline constexpr float FIELD_HALF_WIDTH = 8.9f;
inline constexpr float FIELD_HALF_HEIGHT = 5.0f;
/// Half extents of the level's art around the field: the camera shows more than the field on screens
/// wider than 16:9 (up to 32:9 here) or taller (down to an upright phone), and those see the level's
/// own backdrop, walls and decoration to their edges instead of bars.
inline constexpr float ART_HALF_WIDTH = 18.0f;
inline constexpr float ART_HALF_HEIGHT = 20.0f;
/// Inner faces of the walls.
inline constexpr float WALL_INNER_Y = 4.6f;
inline constexpr float WALL_THICKNESS = 1.2f;
inline constexpr float PADDLE_X = 8.0f;
inline constexpr float PADDLE_WIDTH = 0.3f;
inline constexpr float PADDLE_HEIGHT = 2.0f;
/// Highest paddle centre: its end stays this far from the wall, less than a puck's width, so that a
/// puck running along a wall can still be met.
inline constexpr float PADDLE_WALL_GAP = 0.2f;
inline constexpr float PADDLE_TRAVEL = WALL_INNER_Y - PADDLE_HEIGHT * 0.5f - PADDLE_WALL_GAP;
/// The end zones' art starts this far inside the field's end, just behind the paddles, so a 16:9
/// screen shows it too; their goal lines run along that edge.
inline constexpr float END_ZONE_INSIDE = 0.6f;
inline constexpr float GOAL_LINE_WIDTH = 0.08f;
/// How far into the zone the goal line's glow fades out.
inline constexpr float GOAL_FADE_WIDTH = 1.1f;

struct LevelStyle {
    Engine::Color background;
    Engine::Color wall;
    Engine::Color paddle;
    Engine::Color puck;
    /// Strip drawn from behind each paddle to the end of the art; fully transparent draws none.
    Engine::Color endZone{0, 0, 0, 0};
    /// A crisp line along the strip's field side with a glow fading out into it, by which the zone is
    /// found; fully transparent draws none, and the strip alone shows the zone.
    Engine::Color goalLine{0, 0, 0, 0};
    /// How strongly the goal line's glow starts, as a fraction of the line's own alpha.
    float goalGlow = 0.3f;
    /// The goal line shows over a darkened field at its own brightness (see Renderer::m_Glows).
    bool goalLineGlows = false;
    Engine::SpriteShape paddleShape = Engine::SpriteShape::Capsule;
    /// Audio event path of the level's looping music track; empty plays none.
    std::string music;
};

/// A drawn-only shape under `parent` (felt markings, sand, bricks): no collider, no behaviour.
void LevelDecor(Engine::GameObject* parent, Engine::SpriteShape shape, Engine::Vector2 at,
                Engine::Vector2 size, Engine::Color color, int order = -9);

/// Builds the level root with its GameLevel and the shared frame; returns the root.
Engine::GameObject* BuildLevelFrame(Engine::Scene& scene, const std::string& name, const LevelStyle& style);

} // namespace Plonkett::Scenes
