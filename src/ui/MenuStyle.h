// The menus' one visual language: a small palette, two type sizes, rounded buttons with normal,
// focused, pressed and disabled looks, and the game's logo drawn from shapes and text. Scene builders
// of the menu, the splash and the curtains make their elements through these helpers.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
} // namespace Engine

namespace Plonkett::UI {

struct MenuStyle {
    static Engine::Color Background() { return Engine::Color::FromRGB(0x0E1226); }
    static Engine::Color Panel() { return Engine::Color::FromRGB(0x1A2146); }
    static Engine::Color Accent() { return Engine::Color::FromRGB(0xFF4F8B); }
    static Engine::Color Cyan() { return Engine::Color::FromRGB(0x45D6F5); }
    static Engine::Color Gold() { return Engine::Color::FromRGB(0xFFD23F); }
    static Engine::Color Text() { return Engine::Color::FromRGB(0xF4F1FF); }
    static Engine::Color Muted() { return Engine::Color::FromRGB(0x8A90B8); }

    /// Type sizes in canvas units of a 1080-high reference canvas.
    static constexpr float TITLE_SIZE = 96.0f;
    static constexpr float BODY_SIZE = 48.0f;
    /// A text too long for its box is set smaller, down to this part of its size, before it wraps.
    static constexpr float MIN_TEXT_SCALE = 0.6f;
    /// Buttons are at least this high (about a tenth of the screen).
    static constexpr float BUTTON_HEIGHT = 110.0f;

    /// A child that fills its parent's rectangle, drawn as a flat image.
    static Engine::Image* FillImage(Engine::GameObject* parent, const char* name, Engine::Color color);
    /// A rectangle image centred at `at` (relative to the parent's centre).
    static Engine::Image* Box(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                              Engine::Vector2 size, Engine::Color color, float cornerRadius = 0.0f);
    /// A text centred at `at` in a box of `size`; a text too long for it is set smaller (MIN_TEXT_SCALE).
    static Engine::Label* Text(Engine::GameObject* parent, const char* name, const std::string& text,
                               Engine::Vector2 at, Engine::Vector2 size, float fontSize, Engine::Color color);
    /// A rounded button with its caption and a focus ring that shows while it holds the keyboard focus.
    static Engine::Button* MakeButton(Engine::GameObject* parent, const char* name,
                                      const std::string& caption, Engine::Vector2 at, Engine::Vector2 size,
                                      Engine::Color color);
    /// The logo: a puck between two paddles over the game's name, `scale` 1 being about 900 × 300.
    /// Returns the logo's root object.
    static Engine::GameObject* BuildLogo(Engine::GameObject* parent, Engine::Vector2 at, float scale = 1.0f);
};

} // namespace Plonkett::UI
