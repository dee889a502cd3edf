// The eight-bit level's colours: the level is drawn in these and its picture is snapped to them, and
// its level-select thumbnail uses them too.
#pragma once
#include "engine/base/Color.h"
#include <vector>

namespace Plonkett::Scenes::EightBit {

inline const Engine::Color INK = Engine::Color::FromRGB(0x111122);
inline const Engine::Color NAVY = Engine::Color::FromRGB(0x29366F);
inline const Engine::Color BLUE = Engine::Color::FromRGB(0x3B5DC9);
inline const Engine::Color SKY = Engine::Color::FromRGB(0x41A6F6);
inline const Engine::Color CYAN = Engine::Color::FromRGB(0x73EFF7);
inline const Engine::Color WHITE = Engine::Color::FromRGB(0xF4F4F4);
inline const Engine::Color YELLOW = Engine::Color::FromRGB(0xFFCD75);
inline const Engine::Color ORANGE = Engine::Color::FromRGB(0xEF7D57);
inline const Engine::Color RED = Engine::Color::FromRGB(0xB13E53);
inline const Engine::Color PLUM = Engine::Color::FromRGB(0x5D275D);
inline const Engine::Color GREEN = Engine::Color::FromRGB(0x38B764);
inline const Engine::Color GREY = Engine::Color::FromRGB(0x566C86);

/// Every colour above, the palette the level's picture is snapped to.
inline std::vector<Engine::Color> Palette() {
    return {INK, NAVY, BLUE, SKY, CYAN, WHITE, YELLOW, ORANGE, RED, PLUM, GREEN, GREY};
}

/// Rows of pixels the level is drawn at.
inline constexpr int PIXEL_ROWS = 180;

} // namespace Plonkett::Scenes::EightBit
