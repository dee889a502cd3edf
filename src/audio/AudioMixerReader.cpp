// JSON to a mixer with groups, exposed parameters and snapshots.
#include "audio/AudioMixerReader.h"
#include "engine/base/Log.h"
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Halverd::AudioSystem {

namespace {

using nlohmann::json;

// Turns mixer JSON into a live mixer in one pass: groups first, then exposed parameters, then
// snapshots, because the later sections look groups up by name. The helpers throw on an unknown
// name or an unusable number, and the JSON library throws on a missing key or wrong type. Read
// catches both, logs one error and returns null, so a half-built mixer never reaches the caller.
struct MixerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The match is exact and case-sensitive, so "Volume" is refused.
Engine::AudioMixerParameter ParameterNamed(const std::string& name) {
    if (name == "volume") return Engine::AudioMixerParameter::Volume;
    if (name == "lowpass") return Engine::AudioMixerParameter::Lowpass;
    throw MixerError(fmt::format("unknown parameter '{}' (volume or lowpass)", name));
}

// Turns a failed lookup into an exception, so the callers in Build can use the result without a
// null check.
Engine::AudioMixerGroup* GroupNamed(const Engine::AudioMixer& mixer, const std::string& name) {
    Engine::AudioMixerGroup* group = mixer.FindGroup(name);
    if (!group) throw MixerError(fmt::format("group '{}' does not exist", name));
    return group;
}

// A double outside float range would make the conversion undefined behaviour.
float FiniteFloat(const json& value, const std::string& what) {
    const double d = value.get<double>();
    // For example, 1e39 is a valid double but exceeds the float maximum of about 3.4e38, so it is
    // refused.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw MixerError(fmt::format("'{}' is out of range", what));
    return static_cast<float>(d);
}

void Build(const json& doc, Engine::AudioMixer& mixer) {
    for (const json& g : doc.value("groups", json::array())) {
        // The parent is looked up at once, so a group must come after its parent in the array.
        const std::string parent = g.value("parent", std::string("Master"));
        mixer.AddGroup(g.at("name").get<std::string>(), GroupNamed(mixer, parent));
    }
    for (const json& e : doc.value("exposed", json::array()))
        mixer.ExposeParameter(e.at("name").get<std::string>(),
                              GroupNamed(mixer, e.at("group").get<std::string>()),
                              ParameterNamed(e.at("parameter").get<std::string>()));
    bool first = true;
    for (const json& s : doc.value("snapshots", json::array())) {
        const std::string name = s.at("name").get<std::string>();
        // The first entry renames the existing snapshot called "Snapshot" instead of adding one;
        // later entries add their own.
        Engine::AudioMixerSnapshot* snapshot =
            first ? mixer.FindSnapshot("Snapshot") : mixer.AddSnapshot(name);
        snapshot->SetName(name);
        first = false;
        // Kept in a named variable because items() only refers to the object it walks; a temporary
        // would be gone before the loop body ran.
        const json allValues = s.value("values", json::object());
        for (const auto& [groupName, values] : allValues.items()) {
            Engine::AudioMixerGroup* group = GroupNamed(mixer, groupName);
            for (const auto& [parameter, value] : values.items())
                snapshot->SetValue(group, ParameterNamed(parameter), FiniteFloat(value, parameter));
        }
    }
}

} // namespace

std::shared_ptr<Engine::AudioMixer> AudioMixerReader::Read(std::string_view text,
                                                           const std::string& fileName) {
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Engine::Log::Error(fmt::format("Audio mixer '{}' is not a JSON object", fileName));
        return nullptr;
    }
    std::shared_ptr<Engine::AudioMixer> mixer;
    try {
        // Inside the try because a "name" that is not a string makes value() throw.
        mixer = Engine::AudioMixer::Create(doc.value("name", std::string("Mixer")));
        Build(doc, *mixer);
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("Audio mixer '{}' is not valid: {}", fileName, error.what()));
        return nullptr;
    }
    return mixer;
}

} // namespace Halverd::AudioSystem
