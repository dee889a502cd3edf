// A set of configuration values parsed from a JSON object. Reads never throw: a value of the wrong
// type, out of range or not finite gives the fallback, so hostile remote values cannot break callers.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ConfigValues {
public:
    ConfigValues() = default;
    /// The values of a JSON object text; nothing when the text is not a JSON object.
    static std::optional<ConfigValues> Parse(std::string_view text);
    explicit ConfigValues(nlohmann::json object);

    /// Integers, whole numbers within 32 bits (5 or 5.0) and decimal integer text ("5").
    int GetInt(const std::string& key, int fallback) const { return FindInt(key).value_or(fallback); }
    /// true/false, the numbers 1/0 and the text "true"/"false" in any case.
    bool GetBool(const std::string& key, bool fallback) const { return FindBool(key).value_or(fallback); }
    /// The same reads, empty when the key is missing or its value unusable.
    std::optional<int> FindInt(const std::string& key) const;
    std::optional<bool> FindBool(const std::string& key) const;
    /// Finite numbers within float range, and number text.
    float GetFloat(const std::string& key, float fallback) const;
    /// Text values only.
    std::string GetString(const std::string& key, const std::string& fallback) const;
    bool Has(const std::string& key) const;
    /// The value under the key as JSON text, cut to a short excerpt for log lines; empty when missing.
    std::string Excerpt(const std::string& key) const;
    bool empty() const { return mObject.empty(); }

private:
    const nlohmann::json* Find(const std::string& key) const;
    nlohmann::json mObject = nlohmann::json::object();
};

} // namespace Engine
