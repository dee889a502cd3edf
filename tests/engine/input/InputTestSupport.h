// Shared by the input tests: a one-line description of the input state of a frame, so that tables of
// event sequences can state what each frame must show.
#pragma once
#include "engine/input/InputState.h"
#include <fmt/format.h>
#include <string>

namespace Testing {

/// "T0:Began@100,620 M0:Down,Held@10.5,20.5 K:Escape:Down P0:Up W0,1" — touches, then mouse buttons that
/// held or changed (with the mouse position), keys, then pad buttons that held or changed, then a nonzero
/// wheel.
inline std::string Describe(const Engine::InputState& s) {
    using namespace Engine;
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    auto flags = [](bool down, bool held, bool up) {
        std::string f;
        auto put = [&f](bool on, const char* name) {
            if (on) f += (f.empty() ? "" : ",") + std::string(name);
        };
        put(down, "Down");
        put(held, "Held");
        put(up, "Up");
        return f;
    };
    for (const Touch& t : s.touches())
        add(fmt::format("T{}:{}@{:g},{:g}", t.fingerId, TouchPhaseName(t.phase), t.position.x, t.position.y));
    for (int b = 0; b < MouseButton::Count; ++b)
        if (auto f = flags(s.GetMouseButtonDown(b), s.GetMouseButton(b), s.GetMouseButtonUp(b)); !f.empty())
            add(fmt::format("M{}:{}@{:g},{:g}", b, f, s.mousePosition().x, s.mousePosition().y));
    for (int k = 1; k < KEY_CODE_COUNT; ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (auto f = flags(s.GetKeyDown(key), s.GetKey(key), s.GetKeyUp(key)); !f.empty())
            add(fmt::format("K:{}:{}", KeyCodeName(key), f));
    }
    for (int b = 0; b < PadButton::Count; ++b)
        if (auto f = flags(s.GetPadButtonDown(b), s.GetPadButton(b), s.GetPadButtonUp(b)); !f.empty())
            add(fmt::format("P{}:{}", b, f));
    if (s.mouseScrollDelta().sqrMagnitude() > 0.0f)
        add(fmt::format("W{:g},{:g}", s.mouseScrollDelta().x, s.mouseScrollDelta().y));
    return out;
}

} // namespace Testing
