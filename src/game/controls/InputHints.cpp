/*
 * Works out which device the player is using and turns it into the words shown on screen. One
 * remembered device, sPlaying, is updated from the frame's input by Observe and read through
 * CurrentDevice. The two label components ask for it in their Update and touch their label only
 * when the result differs from what it holds. Prompts and names are looked up by path through
 * Text, which falls back to English. Observe has to run in the frame a key goes down, or a switch
 * to the keyboard is missed until another playing key is pressed.
 */
#include "game/controls/InputHints.h"
#include "engine/input/Input.h"
#include "engine/render/Label.h"
#include "engine/video/Window.h"
#include "game/GameLogic.h"
#include "game/controls/ControlBindings.h"
#include "localization/Localization.h"
#include "localization/ui/LocalizedLabel.h"
#include "persistence/ComfortSettings.h"
#include <fmt/format.h>

namespace Plonkett::Game {

using Engine::InputDevice;
using Engine::KeyCode;

// The fallback must not be null, since it is copied into a std::string; value is used only when
// the lookup reports success.
std::string InputHints::Text(const std::string& path, const char* fallback) {
    std::string value;
    return Halverd::Localization::Localization::TryGet(path, value) ? value : std::string(fallback);
}

namespace {
// Shared by both label components, so their hints agree on the device. None makes CurrentDevice
// choose from the window instead.
InputDevice sPlaying = InputDevice::None;

/// A key other than the pause and back keys went down this frame.
bool PlayingKeyDown() {
    for (int k = 1; k < Engine::KEY_CODE_COUNT; ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (key != KeyCode::P && key != KeyCode::Escape && Engine::Input::GetKeyDown(key)) return true;
    }
    return false;
}
} // namespace

// With Mouse remembered, pressing P leaves it at Mouse, and pressing Space afterwards changes it
// to Keyboard. From None any keyboard input counts, even Escape, because there is no earlier
// device to keep. A second call in the same frame gives the same result.
void InputHints::Observe() {
    const InputDevice d = Engine::Input::lastDevice();
    if (d == InputDevice::None)
        sPlaying = InputDevice::None; // a fresh input state: nothing was used yet
    else if (d != InputDevice::Keyboard || sPlaying == InputDevice::None || PlayingKeyDown())
        sPlaying = d;
}

InputDevice InputHints::CurrentDevice() {
    // Refreshes first, so the answer includes this frame's input even if the round has not called
    // Observe yet.
    Observe();
    if (sPlaying != InputDevice::None) return sPlaying;
    return Engine::Window::isOpen() && !Engine::Window::hasTouchScreen() ? InputDevice::Keyboard
                                                                         : InputDevice::Touch;
}

// Returns string literals, so the pointer stays valid for as long as a caller keeps it.
const char* InputHints::PauseNotePath(InputDevice device) {
    switch (device) {
    case InputDevice::Keyboard:
        return "pause_note";
    case InputDevice::Gamepad:
        return "pause_note_pad";
    case InputDevice::Mouse:
        return "pause_note_mouse";
    case InputDevice::Touch:
    case InputDevice::None:
        break;
    }
    return "pause_note_touch";
}

std::string InputHints::KeyLabel(KeyCode key) {
    const int k = static_cast<int>(key);
    // Relies on the ten digit codes being consecutive: Alpha7 lies 7 above Alpha0, and '0' + 7 is
    // '7'.
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
    switch (key) {
    case KeyCode::UpArrow:
        return Text("controls_key_Up", "Up");
    case KeyCode::DownArrow:
        return Text("controls_key_Down", "Down");
    case KeyCode::LeftArrow:
        return Text("controls_key_Left", "Left");
    case KeyCode::RightArrow:
        return Text("controls_key_Right", "Right");
    case KeyCode::Space:
        return Text("controls_key_Space", "Space");
    default:
        return Engine::KeyCodeName(key);
    }
}

std::string InputHints::PadLabel(int button) {
    using Engine::PadButton;
    // Must outlive the switch, because fallback points into it until a case replaces it. The path
    // is built from this name as well, so the D-pad and shoulder cases change only the English
    // text, not the table key.
    const std::string name = Engine::PadButtonName(button);
    const char* fallback = name.c_str();
    switch (button) {
    case PadButton::DPadUp:
        fallback = "D-pad up";
        break;
    case PadButton::DPadDown:
        fallback = "D-pad down";
        break;
    case PadButton::DPadLeft:
        fallback = "D-pad left";
        break;
    case PadButton::DPadRight:
        fallback = "D-pad right";
        break;
    case PadButton::LeftShoulder:
        fallback = "Left shoulder";
        break;
    case PadButton::RightShoulder:
        fallback = "Right shoulder";
        break;
    default:
        break;
    }
    return Text("controls_pad_" + name, fallback);
}

std::string InputHints::ActionLabel(ControlAction action) {
    static const char* const fallbacks[] = {"Left paddle up",  "Left paddle down",  "Hold left paddle",
                                            "Right paddle up", "Right paddle down", "Hold right paddle"};
    static_assert(sizeof(fallbacks) / sizeof(fallbacks[0]) == CONTROL_ACTION_COUNT, "one text per action");
    const int i = static_cast<int>(action);
    // Tested before the array is indexed; a value out of range gives an empty label. The texts are
    // picked by the action's number, so reordering actions means reordering them too: the assert
    // notices only a wrong count.
    if (i < 0 || i >= CONTROL_ACTION_COUNT) return {};
    return Text(std::string("controls_action_") + ControlActionName(action), fallbacks[i]);
}

std::string InputHints::HoldPrompt(InputDevice device, bool right, GameMode mode, const ControlBindings& b) {
    const bool versus = mode == GameMode::LeftVsRight;
    // With tap to hold a press that ends still holds, so the prompt asks for a tap or a click.
    const bool tapToHold = Core::ComfortSettings::HoldToggle();
    switch (device) {
    case InputDevice::Mouse:
        if (tapToHold) return Text("hint_tap_mouse", "Click to hold");
        return versus ? Text("hint_hold_mouse_versus", "Hold a mouse button on this side")
                      : Text("hint_hold_mouse", "Hold the left mouse button");
    case InputDevice::Keyboard: {
        const bool oneHand = b.oneHand && !versus;
        // One-handed play uses the left paddle's keys for both zones, except in versus, where each
        // player needs their own. With oneHand set and right true, a game outside versus names
        // LeftUp and LeftDown; LeftVsRight names RightUp and RightDown.
        const bool side = oneHand ? false : right;
        const auto up = side ? ControlAction::RightUp : ControlAction::LeftUp;
        const auto down = side ? ControlAction::RightDown : ControlAction::LeftDown;
        // The pattern comes from the language table, so it is only checked when it runs: a
        // translation may use {0} and {1}, and fmt throws on a malformed one.
        return fmt::format(fmt::runtime(Text("hint_hold_keys", "Hold {0} or {1}")), KeyLabel(b.Key(up)),
                           KeyLabel(b.Key(down)));
    }
    case InputDevice::Gamepad:
        // With fewer than two pads a versus game names the trigger for each side instead.
        if (versus && Engine::Input::padCount() >= 2)
            return Text("hint_hold_pad_versus", "Hold a trigger on your pad");
        return right ? Text("hint_hold_pad_right", "Hold the right trigger")
                     : Text("hint_hold_pad_left", "Hold the left trigger");
    case InputDevice::Touch:
    case InputDevice::None:
        break;
    }
    return tapToHold ? Text("hint_tap_touch", "Tap here to hold") : Text("hint_hold_touch", "Hold here");
}

void InputHintLabel::Update() {
    if (!m_Label) return;
    std::string text = InputHints::HoldPrompt(InputHints::CurrentDevice(), m_Right,
                                              GameLogic::CurrentGameMode(), ControlBindings::Current());
    // The prompt is rebuilt every frame, so a new binding, mode or language shows without any
    // notification; the comparison spares the label a needless SetText.
    if (text != m_Label->text()) m_Label->SetText(std::move(text));
}

} // namespace Plonkett::Game

namespace Plonkett::Game {

void PauseNoteLabel::Update() {
    if (!m_Text) return;
    const char* path = InputHints::PauseNotePath(InputHints::CurrentDevice());
    if (m_Text->m_LocalizedString == path) return;
    m_Text->m_LocalizedString = path;
    m_Text->UpdateLabel();
}

} // namespace Plonkett::Game
