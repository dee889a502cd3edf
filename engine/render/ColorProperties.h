// The animatable colour channels of visual components: "color.r", "color.g", "color.b", "color.a".
#pragma once
#include "engine/base/Color.h"
#include <functional>
#include <string>

namespace Engine {

/// Calls register(name, getter, setter) for each channel of the colour; the colour must outlive them.
template <typename Register> void RegisterColorChannels(Color& color, Register&& reg) {
    reg("color.r", std::function<float()>([&color] { return color.r; }),
        std::function<void(float)>([&color](float v) { color.r = v; }));
    reg("color.g", std::function<float()>([&color] { return color.g; }),
        std::function<void(float)>([&color](float v) { color.g = v; }));
    reg("color.b", std::function<float()>([&color] { return color.b; }),
        std::function<void(float)>([&color](float v) { color.b = v; }));
    reg("color.a", std::function<float()>([&color] { return color.a; }),
        std::function<void(float)>([&color](float v) { color.a = v; }));
}

} // namespace Engine
