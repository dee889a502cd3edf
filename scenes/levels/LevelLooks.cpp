#include "levels/LevelLooks.h"
#include "levels/LevelOriginal.h"

namespace Plonkett::Scenes {

using Engine::Color;
using Game::GameLevelId;

namespace {

LevelStyle Pinball() {
    LevelStyle style;
    style.background = PinballLook::FELT;
    style.wall = PinballLook::CHROME;
    style.paddle = Color::FromRGB(0xFFB3C1);
    style.puck = Color::FromRGB(0xE8EEF5);
    // The felt is too dark for a darker zone to stand out: the zones behind the paddles are chrome.
    style.endZone = PinballLook::CHROME.WithAlpha(0.85f);
    style.music = "MusicEventBank/LevelPinball";
    return style;
}

LevelStyle EightBitScreen() {
    LevelStyle style;
    style.background = EightBit::INK;
    style.wall = EightBit::BLUE;
    style.paddle = EightBit::YELLOW;
    style.puck = EightBit::WHITE;
    style.endZone = EightBit::GREY;
    style.paddleShape = Engine::SpriteShape::Box;
    style.music = "MusicEventBank/Level8Bit";
    return style;
}

LevelStyle MiniGolf() {
    LevelStyle style;
    style.background = MiniGolfLook::GRASS;
    style.wall = Color::FromRGB(0x7A4E2A);
    style.paddle = Color::FromRGB(0xF4F1E8);
    style.puck = Color::FromRGB(0xFFFFFF);
    // Sand behind the paddles: the zones the ball must not reach.
    style.endZone = MiniGolfLook::SAND.WithAlpha(0.9f);
    style.music = "MusicEventBank/LevelMiniGolf";
    return style;
}

LevelStyle Dark() {
    LevelStyle style;
    // The unlit field is a mid slate, so the lights show it clearly; the darkness hides the rest.
    style.background = Color::FromRGB(0x34406A);
    style.wall = Color::FromRGB(0x3A4466);
    style.paddle = DarkLook::PADDLE;
    style.puck = DarkLook::PUCK;
    // The zones lie in the dark like the field, a deep plum where a light reaches them; a rose goal
    // line glows along each.
    style.endZone = Color::FromRGB(0x4A2A44);
    style.goalLine = DarkLook::GOAL_LINE;
    style.goalGlow = 0.22f;
    style.goalLineGlows = true;
    style.music = "MusicEventBank/LevelDark";
    return style;
}

} // namespace

// An id without a case of its own falls to the default, so a newly added level looks like the
// original until it gets one.
LevelStyle StyleOf(GameLevelId level) {
    switch (level) {
    case GameLevelId::Pinball:
        return Pinball();
    case GameLevelId::EightBit:
        return EightBitScreen();
    case GameLevelId::MiniGolf:
        return MiniGolf();
    case GameLevelId::Dark:
        return Dark();
    default:
        return OriginalStyle();
    }
}

} // namespace Plonkett::Scenes
