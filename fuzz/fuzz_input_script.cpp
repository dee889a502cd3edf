// Input scripts: any text gives a script or the message of its first error; a script that parses
// holds commands in time order at finite times, with positions on the screen.
#include "engine/input/InputScript.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result =
        Engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!result.ok()) return 0;
    double previous = 0.0;
    for (const Engine::ScriptCommand& c : result.script.commands()) {
        if (!std::isfinite(c.time) || c.time < previous) __builtin_trap();
        if (!(c.x >= 0.0f && c.x <= 1.0f && c.y >= 0.0f && c.y <= 1.0f)) __builtin_trap();
        previous = c.time;
    }
    return 0;
}
