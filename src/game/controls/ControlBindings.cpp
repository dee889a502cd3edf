/*
 * Maps the control actions to keys and pad buttons and stores the mapping as JSON in the player
 * preferences. Current loads it on first use and hands out the one shared copy; changes to that
 * copy last only until Unload unless Save is called. Stored text is applied over the defaults
 * through the same BindKey and BindPad that take live changes, so reserved inputs are refused and
 * doubles are swapped in both cases.
 */
#include "game/controls/ControlBindings.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include <nlohmann/json.hpp>
#include <optional>

namespace Plonkett::Game {

using Engine::KeyCode;
using Engine::PadButton;

namespace {
std::optional<ControlBindings> sCurrent;

// Starts at 1, so the key code with value 0 can never come from stored text.
std::optional<KeyCode> KeyByName(const std::string& name) {
    for (int i = 1; i < Engine::KEY_CODE_COUNT; ++i)
        if (name == Engine::KeyCodeName(static_cast<KeyCode>(i))) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::optional<int> PadByName(const std::string& name) {
    for (int i = 0; i < Engine::PAD_BUTTON_COUNT; ++i)
        if (name == Engine::PadButtonName(i)) return i;
    return std::nullopt;
}

// Keeps the slots free of doubles by giving the previous owner of the value what this slot held.
// With W on LeftUp and S on LeftDown, binding S to LeftUp moves W to LeftDown. Binding a value to
// the slot that already has it changes nothing.
template <typename T, size_t N> void BindSwapping(std::array<T, N>& slots, size_t index, T value) {
    for (T& other : slots)
        if (other == value) other = slots[index];
    slots[index] = value;
}
} // namespace

const char* ControlActionName(ControlAction action) {
    static const char* const names[] = {"LeftUp",  "LeftDown",  "LeftHold",
                                        "RightUp", "RightDown", "RightHold"};
    // Stops the build when an action is added without a name. The names are also the keys in the
    // stored JSON, so renaming one drops the player's binding for it.
    static_assert(sizeof(names) / sizeof(names[0]) == CONTROL_ACTION_COUNT, "one name per action");
    const int i = static_cast<int>(action);
    return i >= 0 && i < CONTROL_ACTION_COUNT ? names[i] : "None";
}

ControlBindings ControlBindings::Defaults() {
    ControlBindings b;
    b.mKeys = {KeyCode::W, KeyCode::S, KeyCode::D, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow};
    b.mPad = {PadButton::DPadUp, PadButton::DPadDown, PadButton::LeftShoulder,
              PadButton::Y,      PadButton::A,        PadButton::RightShoulder};
    return b;
}

bool ControlBindings::IsReservedKey(KeyCode key) {
    return key == KeyCode::None || key == KeyCode::Escape || key == KeyCode::F11;
}

bool ControlBindings::IsReservedPadButton(int button) {
    return button == PadButton::Start || button == PadButton::Back || button == PadButton::Guide;
}

bool ControlBindings::BindKey(ControlAction a, KeyCode key) {
    // The action is checked before it is used as an index, and a refused call leaves the bindings
    // untouched.
    if (IsReservedKey(key) || static_cast<int>(a) < 0 || a >= ControlAction::Count) return false;
    BindSwapping(mKeys, Index(a), key);
    return true;
}

bool ControlBindings::BindPad(ControlAction a, int button) {
    if (button < 0 || button >= Engine::PAD_BUTTON_COUNT || IsReservedPadButton(button) ||
        static_cast<int>(a) < 0 || a >= ControlAction::Count)
        return false;
    BindSwapping(mPad, Index(a), button);
    return true;
}

std::optional<ControlBindings> ControlBindings::FromJson(const std::string& text) {
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into an empty result.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    ControlBindings b = Defaults();
    // Lenient by entry: a missing section, a missing action or an unknown name is passed over, and
    // that slot keeps its default unless a swap changes it. A complete set without doubles comes
    // back exactly as saved, because a later bind never touches a slot that is already filled.
    auto read = [&j](const char* section, auto lookup, auto bind) {
        auto it = j.find(section);
        if (it == j.end() || !it->is_object()) return;
        for (int i = 0; i < CONTROL_ACTION_COUNT; ++i) {
            auto entry = it->find(ControlActionName(static_cast<ControlAction>(i)));
            if (entry == it->end() || !entry->is_string()) continue;
            if (auto value = lookup(entry->template get<std::string>()))
                bind(static_cast<ControlAction>(i), *value);
        }
    };
    read("keys", KeyByName, [&b](ControlAction a, KeyCode k) { b.BindKey(a, k); });
    read("pad", PadByName, [&b](ControlAction a, int p) { b.BindPad(a, p); });
    if (auto it = j.find("oneHand"); it != j.end() && it->is_boolean()) b.oneHand = it->get<bool>();
    return b;
}

std::string ControlBindings::ToJson() const {
    // The ordered type keeps the actions in enum order in the text instead of sorting them by
    // name.
    nlohmann::ordered_json j;
    for (int i = 0; i < CONTROL_ACTION_COUNT; ++i) {
        const char* name = ControlActionName(static_cast<ControlAction>(i));
        j["keys"][name] = Engine::KeyCodeName(mKeys[static_cast<size_t>(i)]);
        j["pad"][name] = Engine::PadButtonName(mPad[static_cast<size_t>(i)]);
    }
    j["oneHand"] = oneHand;
    return j.dump();
}

ControlBindings ControlBindings::Load() {
    if (!Engine::PlayerPrefs::HasKey(PREFS_KEY)) return Defaults();
    if (auto stored = FromJson(Engine::PlayerPrefs::GetString(PREFS_KEY))) return *stored;
    Engine::Log::Warning("Stored control bindings are unreadable; using the default controls");
    return Defaults();
}

void ControlBindings::Save() const {
    Engine::PlayerPrefs::SetString(PREFS_KEY, ToJson());
    Engine::PlayerPrefs::Save();
}

ControlBindings& ControlBindings::Current() {
    if (!sCurrent) sCurrent = Load();
    return *sCurrent;
}

// Ends the life of the object that Current returned, so references to it must not be kept past
// this call. The next Current reads the preferences again.
void ControlBindings::Unload() {
    sCurrent.reset();
}

} // namespace Plonkett::Game
