// Defensive typed reads over a JSON object.
#include "engine/platform/ConfigValues.h"
#include "engine/base/FromChars.h"
#include <cctype>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
constexpr int MAX_DEPTH = 16;
constexpr size_t MAX_EXCERPT = 40;

// The text must be consumed to its last character: "12" gives 12, while "12px" stops at the p and
// gives nothing.
template <typename T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = Engine::FromChars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The range is checked before the cast because converting a double that does not fit an int is
// undefined behaviour. 5.0 gives 5; 5.5 and 1e10 give nothing.
std::optional<int> WholeInt(double d) {
    if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(d);
}
} // namespace

// Anything but an object is dropped and mObject keeps its default empty object, so Find can rely
// on having an object to search.
ConfigValues::ConfigValues(nlohmann::json object) {
    if (object.is_object()) mObject = std::move(object);
}

std::optional<ConfigValues> ConfigValues::Parse(std::string_view text) {
    // Configuration is flat; deeper nesting is dropped while parsing so that copying or destroying
    // the values never recurses deeply.
    const nlohmann::json::parser_callback_t keepShallow = [](int depth, nlohmann::json::parse_event_t,
                                                             nlohmann::json&) { return depth <= MAX_DEPTH; };
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), keepShallow, false);
    if (!j.is_object()) return std::nullopt; // also the "discarded" value of a parse error
    return ConfigValues(std::move(j));
}

// The pointer refers into mObject, so it is good only while this object lives unchanged.
const nlohmann::json* ConfigValues::Find(const std::string& key) const {
    auto it = mObject.find(key);
    return it == mObject.end() ? nullptr : &*it;
}

// A key holding JSON null counts as present, though the typed reads treat its value as unusable.
bool ConfigValues::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

std::string ConfigValues::Excerpt(const std::string& key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return {};
    // The replace handler substitutes invalid UTF-8; the default one would throw.
    std::string text = v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MAX_EXCERPT) text = text.substr(0, MAX_EXCERPT) + "...";
    return text;
}

std::optional<int> ConfigValues::FindInt(const std::string& key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    // Must come before the signed test, which also accepts unsigned values: 18446744073709551615
    // read as int64_t would turn into -1 and pass the range check.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v->is_number_integer()) {
        const auto i = v->get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v->is_number_float()) return WholeInt(v->get<double>());
    if (v->is_string()) return ParseNumber<int>(v->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<bool> ConfigValues::FindBool(const std::string& key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    // Integers and floats both land here, so 1 and 1.0 are true; 2 gives nothing rather than true.
    if (v->is_number()) {
        const double d = v->get<double>();
        if (d == 1.0 || d == 0.0) return d == 1.0;
        return std::nullopt;
    }
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        // tolower is undefined for negative values other than EOF, hence the cast through unsigned
        // char.
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true" || s == "false") return s == "true";
    }
    return std::nullopt;
}

float ConfigValues::GetFloat(const std::string& key, float fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    std::optional<double> d;
    if (v->is_number())
        d = v->get<double>();
    else if (v->is_string())
        d = ParseNumber<double>(v->get_ref<const std::string&>());
    // An empty d covers unparsable text and other types, and is tested before being dereferenced.
    // The limit is checked as a double, before narrowing: 1e39 gives the fallback.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(*d);
}

std::string ConfigValues::GetString(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* v = Find(key);
    // Numbers are not converted: 5 gives the fallback, not "5".
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

} // namespace Engine
