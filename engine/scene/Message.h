// Named handlers on components: animation events and scene-data bindings call them by name.
#pragma once
#include <string>
#include <variant>

namespace Engine {

/// The optional argument of a named call: nothing, a text, a float or an integer.
struct MessageArg {
    std::variant<std::monostate, std::string, float, int> value;

    MessageArg() = default;
    MessageArg(std::string s) : value(std::move(s)) {}
    MessageArg(const char* s) : value(std::string(s)) {}
    MessageArg(float f) : value(f) {}
    MessageArg(int i) : value(i) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    std::string text() const {
        auto* s = std::get_if<std::string>(&value);
        return s ? *s : std::string();
    }
    float number() const {
        if (auto* f = std::get_if<float>(&value)) return *f;
        if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
        return 0.0f;
    }
    int integer() const {
        if (auto* i = std::get_if<int>(&value)) return *i;
        if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
        return 0;
    }
};

} // namespace Engine
