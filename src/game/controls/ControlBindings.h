// Which key and which pad button drive each side's paddle, and the one-hand option. Kept in the stored
// settings as JSON; a missing or unreadable value gives the defaults.
#pragma once
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include <array>
#include <optional>
#include <string>

namespace Plonkett::Game {

/// What a binding does: move a side's paddle up or down, or hold its zone still.
enum class ControlAction : int { LeftUp, LeftDown, LeftHold, RightUp, RightDown, RightHold, Count };

inline constexpr int CONTROL_ACTION_COUNT = static_cast<int>(ControlAction::Count);

/// "LeftUp", "RightHold"; "None" out of range.
const char* ControlActionName(ControlAction action);

class ControlBindings {
public:
    /// Stored-settings key of the bindings (text: JSON).
    static constexpr const char* PREFS_KEY = "controls_bindings";

    /// W/S and D (hold) for the left paddle, Up/Down and Left (hold) for the right; on a pad the
    /// D-pad and left shoulder for the left, Y/A and right shoulder for the right.
    static ControlBindings Defaults();
    /// Reads JSON text; nothing when it is not a bindings object. Actions it does not name, or names
    /// with an unknown key or button, keep their defaults.
    static std::optional<ControlBindings> FromJson(const std::string& text);
    std::string ToJson() const;

    /// The stored bindings; the defaults (with a logged warning) when the stored value is unreadable.
    static ControlBindings Load();
    /// Stores these bindings and commits the stored settings.
    void Save() const;

    /// The bindings the game plays with, loaded from the stored settings on first use.
    static ControlBindings& Current();
    /// Forgets the loaded bindings so the next Current() reads the stored settings again.
    static void Unload();

    Engine::KeyCode Key(ControlAction a) const { return mKeys[Index(a)]; }
    /// The PadButton bound to the action.
    int Pad(ControlAction a) const { return mPad[Index(a)]; }
    /// Binds a key; an action that had it already gets this action's old key, so no key does two
    /// things. False (and nothing changes) for keys the game keeps for itself: Escape, F11, None.
    bool BindKey(ControlAction a, Engine::KeyCode key);
    /// Binds a pad button, swapping like BindKey. False for Start and Back, which the menus keep.
    bool BindPad(ControlAction a, int button);
    static bool IsReservedKey(Engine::KeyCode key);
    static bool IsReservedPadButton(int button);

    /// Single player: one key pair (either side's) drives both paddles together.
    bool oneHand = false;

    bool operator==(const ControlBindings&) const = default;

private:
    static size_t Index(ControlAction a) { return static_cast<size_t>(a); }
    std::array<Engine::KeyCode, CONTROL_ACTION_COUNT> mKeys{};
    std::array<int, CONTROL_ACTION_COUNT> mPad{};
};

} // namespace Plonkett::Game
