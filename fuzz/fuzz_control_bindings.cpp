// Stored control bindings: any text gives bindings or nothing; bindings that are read bind no key or pad
// button twice, none the game keeps for itself, and read back the same from what they write.
#include "game/controls/ControlBindings.h"
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

using Plonkett::Game::ControlAction;
using Plonkett::Game::ControlBindings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bindings = ControlBindings::FromJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!bindings) return 0;
    std::set<int> keys, pads;
    for (int i = 0; i < Plonkett::Game::CONTROL_ACTION_COUNT; ++i) {
        const auto action = static_cast<ControlAction>(i);
        if (ControlBindings::IsReservedKey(bindings->Key(action)) ||
            ControlBindings::IsReservedPadButton(bindings->Pad(action)))
            __builtin_trap();
        if (!keys.insert(static_cast<int>(bindings->Key(action))).second) __builtin_trap();
        if (!pads.insert(bindings->Pad(action)).second) __builtin_trap();
    }
    if (ControlBindings::FromJson(bindings->ToJson()) != bindings) __builtin_trap();
    return 0;
}
