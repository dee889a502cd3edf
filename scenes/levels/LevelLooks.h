// The look of each level's field in one place: the colours its scene is built from and the style of its
// frame. The level scenes and their pictures in the level select both draw from here.
#pragma once
#include "engine/base/Color.h"
#include "game/GameLevelId.h"
#include "levels/EightBitPalette.h"
#include "levels/LevelGeometry.h"

namespace Plonkett::Scenes {

namespace PinballLook {
inline const Engine::Color FELT = Engine::Color::FromRGB(0x0F5A3C);
inline const Engine::Color FELT_LINE = Engine::Color{0.75f, 0.95f, 0.8f, 0.12f};
inline const Engine::Color CHROME = Engine::Color::FromRGB(0xAEB8C4);
inline const Engine::Color CHROME_SHINE = Engine::Color::FromRGB(0xF2F6FA);
inline const Engine::Color POP = Engine::Color::FromRGB(0xFFA3B5);
inline const Engine::Color POP_GOLD = Engine::Color::FromRGB(0xFFD873);
} // namespace PinballLook

namespace MiniGolfLook {
inline const Engine::Color GRASS = Engine::Color::FromRGB(0x2A6B2A);
inline const Engine::Color GRASS_STRIPE = Engine::Color{0.55f, 0.8f, 0.4f, 0.16f};
inline const Engine::Color SAND = Engine::Color::FromRGB(0xE3CF8E);
inline const Engine::Color STONE = Engine::Color::FromRGB(0xD9D4C8);
inline const Engine::Color HUB = Engine::Color::FromRGB(0x2E2016);
inline const Engine::Color BLADE = Engine::Color::FromRGB(0xF2E6C8);
} // namespace MiniGolfLook

namespace DarkLook {
inline const Engine::Color PADDLE = Engine::Color::FromRGB(0x8FE3FF);
inline const Engine::Color PUCK = Engine::Color::FromRGB(0xFFE39A);
inline const Engine::Color LAMP = Engine::Color::FromRGB(0x6A7BC4);
inline const Engine::Color EMBER = Engine::Color::FromRGB(0xFF9A6B);
inline const Engine::Color VIOLET = Engine::Color::FromRGB(0x9C7CFF);
/// The walls' glowing inner edges: faint, well below the paddles and the puck.
inline const Engine::Color WALL_EDGE = Engine::Color{0.42f, 0.5f, 0.85f, 0.45f};
/// The end zones' goal lines, glowing over the darkness: brighter than the walls' edges, below the
/// paddles and the puck.
inline const Engine::Color GOAL_LINE = Engine::Color::FromRGB(0xE0708C);
/// How dark the unlit field is (the camera's darkness while the level is loaded).
inline constexpr float DARKNESS = 0.85f;
} // namespace DarkLook

/// The style of a level's frame: field, walls, paddles, puck, end zones and music (Original's for None).
LevelStyle StyleOf(Game::GameLevelId level);

} // namespace Plonkett::Scenes
