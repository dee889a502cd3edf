// How-to-play hints that match the device in use: the waiting state's "hold here" prompt says what to
// hold on a touch screen, with the mouse, on the keys (as bound) or on a game pad. Texts come from the
// language table, with English fallbacks.
#pragma once
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "game/GameMode.h"
#include "game/controls/ControlBindings.h"
#include <string>

namespace Engine {
class Label;
}
namespace Ostrel::UI {
class LocalizedLabel;
}

namespace Plonkett::Game {

class InputHints {
public:
    /// The device the player plays with: the one used last, except that the pause and back keys (P,
    /// Escape) do not make a mouse, touch or pad player a keyboard player. Before any input: the keyboard
    /// in a desktop window without a touch screen, touch otherwise.
    static Engine::InputDevice CurrentDevice();
    /// Takes this frame's input into account; called every frame of the round (the hints read it).
    static void Observe();
    /// The prompt for one side's zone.
    static std::string HoldPrompt(Engine::InputDevice device, bool right, GameMode mode,
                                  const ControlBindings& bindings);
    /// The language-table path of the paused round's note: it names P and Escape for a keyboard player,
    /// the pad's buttons for a pad player, and otherwise how to play on by touch or with the mouse.
    static const char* PauseNotePath(Engine::InputDevice device);
    /// A key or pad button as players read it ("Up", "1", "Left Shoulder").
    static std::string KeyLabel(Engine::KeyCode key);
    static std::string PadLabel(int button);
    /// What an action does ("Left paddle up").
    static std::string ActionLabel(ControlAction action);
    /// The text at a language-table path, or the fallback when there is no table or no such path.
    static std::string Text(const std::string& path, const char* fallback);
};

/// Keeps a label's text on the hold prompt of its side for the current device.
class InputHintLabel : public Engine::Component {
public:
    Engine::Label* m_Label = nullptr;
    bool m_Right = false;
    void Update() override;
};

/// Keeps the pause note's text on the path for the current device.
class PauseNoteLabel : public Engine::Component {
public:
    Ostrel::UI::LocalizedLabel* m_Text = nullptr;
    void Update() override;
};

} // namespace Plonkett::Game
