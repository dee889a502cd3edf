// JSON to events: each event is built on its own object, validated, and handed to the bank; faults in
// one event are collected as text and reported once, naming the file and the event.
#include "audio/AudioBankReader.h"
#include "audio/events/RandomizedAudioEvent.h"
#include "audio/events/SingleAudioEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesizer.h"
#include "engine/platform/Resources.h"
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace Halverd::AudioSystem {

namespace {

using Events::RandomizedAudioEvent;
using Events::SingleAudioEvent;
using nlohmann::json;
using ClipList = std::vector<std::shared_ptr<Engine::AudioClip>>;

// WholeNumber accepts both ends of its range, so 0 and 256 are both valid priorities in a bank.
constexpr int MAX_PRIORITY = 256;
// Negative counts mean no limit; a bank never needs more voices of one event than this.
constexpr int MAX_PLAY_COUNT = 1000;

// Carries a fault in one event up to the catch in Read, which turns it into a log line. The
// message holds only the fault itself; Read adds the file and event names.
struct EventError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Unknown keys are refused instead of ignored, so a misspelt setting such as "pitchrange" costs
// the event its place in the bank and gets reported, where it would otherwise silently keep its
// default.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const char* what) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        // The comparison is exact and case-sensitive. A new setting must be added to the caller's
        // list as well as read, or events that use it are rejected.
        for (const char* a : allowed)
            known = known || key == a;
        if (!known) throw EventError(fmt::format("unknown {} setting '{}'", what, key));
    }
}

// Callers mostly pass the setting's current value as the fallback, so a missing key leaves that
// setting as it was. A key that is present with the wrong type is an error and never falls back.
float Number(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw EventError(fmt::format("'{}' must be a number", key));
    // Read as double first, so that the size can be tested before narrowing: 1e39 fits a double
    // but exceeds the float maximum of about 3.4e38, and is refused.
    const double value = j[key].get<double>();
    // Converting a double outside float range to float (or a float outside int range to int) is
    // undefined behaviour, so such numbers are refused here.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw EventError(fmt::format("'{}' is out of range", key));
    return static_cast<float>(value);
}

// Both bounds are inclusive and apply only to a value that is present; the fallback is returned
// unchecked.
int WholeNumber(const json& j, const char* key, int fallback, int min, int max) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    // Anything that is not a number becomes NaN, so that a single test below covers wrong type,
    // wrong range and fractions.
    const double value = v.is_number() ? v.get<double>() : std::nan("");
    // The range test is negated as a whole because comparisons with NaN are false: written as
    // value < min || value > max it would let NaN through. For 0 to 256, 4.0 is accepted as 4, 2.5
    // fails the floor test and 257 fails the range.
    if (!(value >= min && value <= max) || value != std::floor(value))
        throw EventError(fmt::format("'{}' must be a whole number from {} to {}", key, min, max));
    return static_cast<int>(value);
}

bool Flag(const json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) throw EventError(fmt::format("'{}' must be true or false", key));
    return j[key].get<bool>();
}

// Writes both bounds or neither: the checks come before the first assignment, and a missing key
// leaves the caller's values. For example, [-0.05, 0.05] sets min to -0.05 and max to 0.05.
void Range(const json& j, const char* key, float& min, float& max) {
    if (!j.contains(key)) return;
    const json& r = j[key];
    if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number())
        throw EventError(fmt::format("'{}' must be [min, max]", key));
    min = r[0].get<float>();
    max = r[1].get<float>();
}

// A null result has one meaning for callers, a deliberately silent entry. A clip that was asked
// for but could not be made throws instead, so the two cases cannot be confused.
std::shared_ptr<Engine::AudioClip> MakeClip(const json& entry, const std::string& clipName) {
    if (entry.is_null()) return nullptr;
    std::shared_ptr<Engine::AudioClip> clip;
    if (entry.is_object())
        clip = Engine::Synthesizer::RenderWhenRead(entry, clipName);
    else if (entry.is_string())
        clip = Engine::AudioClip::Load(Engine::Resources::assetsRoot() + "/" + entry.get<std::string>());
    else
        throw EventError("a clip is a synth recipe object, a sound file path or null");
    if (!clip) throw EventError(fmt::format("clip '{}' could not be made", clipName));
    // Only clips made during the read pass through here; music deferred by BuildEvent does not use
    // this function.
    Engine::AudioSystem::PrepareToPlay(*clip);
    return clip;
}

// Overwrites the template source in place, key by key, with each current value as the fallback. A
// fault part way through leaves earlier settings applied, which is harmless because Read then
// destroys the event's object.
void ReadSource(const json& s, Engine::AudioSource& source, const Engine::AudioMixer* mixer) {
    if (!s.is_object()) throw EventError("'source' must be an object");
    CheckKeys(s,
              {"group", "volume", "pitch", "loop", "mute", "panStereo", "spatialBlend", "priority",
               "minDistance", "maxDistance", "rolloff", "dopplerLevel", "spread"},
              "source");
    if (s.contains("group")) {
        if (!s["group"].is_string()) throw EventError("'group' must be a mixer group name");
        const std::string name = s["group"].get<std::string>();
        // With no mixer every named group counts as missing, so an event that names one is
        // skipped, while events without a group still load.
        Engine::AudioMixerGroup* group = mixer ? mixer->FindGroup(name) : nullptr;
        if (!group) throw EventError(fmt::format("mixer group '{}' does not exist", name));
        source.outputAudioMixerGroup = group;
    }
    source.volume = Number(s, "volume", source.volume);
    source.pitch = Number(s, "pitch", source.pitch);
    source.loop = Flag(s, "loop", source.loop);
    source.mute = Flag(s, "mute", source.mute);
    source.panStereo = Number(s, "panStereo", source.panStereo);
    source.spatialBlend = Number(s, "spatialBlend", source.spatialBlend);
    source.priority = WholeNumber(s, "priority", source.priority, 0, MAX_PRIORITY);
    source.minDistance = Number(s, "minDistance", source.minDistance);
    source.maxDistance = Number(s, "maxDistance", source.maxDistance);
    source.dopplerLevel = Number(s, "dopplerLevel", source.dopplerLevel);
    source.spread = Number(s, "spread", source.spread);
    if (s.contains("rolloff")) {
        const std::string mode = s["rolloff"].is_string() ? s["rolloff"].get<std::string>() : "";
        if (mode == "logarithmic")
            source.rolloffMode = Engine::AudioRolloffMode::Logarithmic;
        else if (mode == "linear")
            source.rolloffMode = Engine::AudioRolloffMode::Linear;
        else
            throw EventError("'rolloff' must be \"logarithmic\" or \"linear\"");
    }
}

// The clips first, so that a bad recipe leaves no half-made event object behind.
AudioEvent* BuildEvent(const json& e, const std::string& bankName, const std::string& name) {
    // A missing kind gives the empty default and reaches the throw at the end. A kind that is not
    // a string makes the JSON library throw its own exception, which is why Read catches
    // std::exception and not just EventError.
    const std::string kind = e.value("kind", std::string());
    const std::string clipBase = bankName + "/" + name;
    if (kind == "single") {
        // CheckKeys allows both 'clip' and 'clips' because it does not look at the kind, so each
        // kind refuses the other's key itself.
        if (e.contains("clips")) throw EventError("a single event has one 'clip', not 'clips'");
        // A missing 'clip' becomes JSON null, which MakeClip turns into a silent event, the same
        // as an explicit null.
        const json entry = e.value("clip", json());
        // A pattern or song is music: long to render and to hold, so it is made when first played (the
        // same samples, since a recipe always renders alike). It is read through now, so that a bad one
        // is reported with the bank and skipped like any bad event.
        if (entry.is_object() && (entry.contains("pattern") || entry.contains("song"))) {
            if (!Engine::Synthesizer::Check(entry, clipBase))
                throw EventError(fmt::format("clip '{}' could not be made", clipBase));
            // The lambda holds its own copies of the recipe and the clip name, because it can run
            // after Read has returned and the parsed document is gone.
            return SingleAudioEvent::CreateDeferred(
                name, [entry, clipBase] { return Engine::Synthesizer::RenderWhenRead(entry, clipBase); });
        }
        auto clip = MakeClip(entry, clipBase);
        return SingleAudioEvent::Create(name, clip);
    }
    if (kind == "randomized") {
        if (e.contains("clip")) throw EventError("a randomized event has a list of 'clips'");
        if (!e.contains("clips") || !e["clips"].is_array()) throw EventError("'clips' must be a list");
        ClipList clips;
        // Clips are numbered from 1: the first clip of TouchSideRandom in StandardEventBank is
        // named "StandardEventBank/TouchSideRandom#1". A null entry stays in the list as a silent
        // pick.
        for (size_t i = 0; i < e["clips"].size(); ++i)
            clips.push_back(MakeClip(e["clips"][i], fmt::format("{}#{}", clipBase, i + 1)));
        RandomizedAudioEvent* ev = RandomizedAudioEvent::Create(name, clips);
        if (ev) ev->SetPlaybackChance(Number(e, "playbackChance", 1.0f));
        return ev;
    }
    throw EventError(kind.empty() ? "it needs a 'kind'" : fmt::format("unknown kind '{}'", kind));
}

// Fields are written raw and put into range at the end by OnValidate, so that call has to stay
// last.
void ApplySettings(const json& e, AudioEvent& ev, const Engine::AudioMixer* mixer) {
    if (e.contains("limitGroup")) {
        if (!e["limitGroup"].is_string()) throw EventError("'limitGroup' must be a name");
        ev.SetLimitGroup(e["limitGroup"].get<std::string>());
    }
    ev.m_RandomizePitch = Flag(e, "randomizePitch", ev.m_RandomizePitch);
    Range(e, "pitchRange", ev.m_PitchRangeMin, ev.m_PitchRangeMax);
    ev.m_RandomizeVolume = Flag(e, "randomizeVolume", ev.m_RandomizeVolume);
    Range(e, "volumeRange", ev.m_VolumeRangeMin, ev.m_VolumeRangeMax);
    ev.m_MaxPlayCount = WholeNumber(e, "maxPlayCount", ev.m_MaxPlayCount, -MAX_PLAY_COUNT, MAX_PLAY_COUNT);
    ev.m_MinDelay = Number(e, "minDelay", ev.m_MinDelay);
    ev.m_Delay = Number(e, "delay", ev.m_Delay);
    // AudioSource() finds or adds the template source, so there is one to write to here.
    if (e.contains("source")) ReadSource(e["source"], *ev.AudioSource(), mixer);
    ev.OnValidate();
}

} // namespace

std::shared_ptr<AudioEventBank> AudioBankReader::Read(std::string_view text, const std::string& fileName,
                                                      const Engine::AudioMixer* mixer) {
    // Parsing with exceptions turned off returns a discarded value for malformed text, which the
    // next test catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Engine::Log::Error(fmt::format("Audio bank '{}' is not a JSON object", fileName));
        return nullptr;
    }
    if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty()) {
        Engine::Log::Error(fmt::format("Audio bank '{}' has no 'name'", fileName));
        return nullptr;
    }
    // From here on the caller gets a bank even if events fail: null means the text was no bank,
    // while faults inside 'events' yield a bank with fewer events or none.
    auto bank = std::make_shared<AudioEventBank>(doc["name"].get<std::string>());
    // A missing 'events' key counts as an empty list and logs nothing.
    const json events = doc.value("events", json::array());
    if (!events.is_array()) {
        Engine::Log::Error(fmt::format("Audio bank '{}': 'events' must be a list", fileName));
        return bank;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        // Stands in for the name in error messages until a real one has been read: the third event
        // without a name is reported as '#3'.
        std::string name = fmt::format("#{}", i + 1);
        AudioEvent* ev = nullptr;
        try {
            if (!e.is_object()) throw EventError("an event must be an object");
            if (e.contains("name") && e["name"].is_string()) name = e["name"].get<std::string>();
            if (!e.contains("name") || !e["name"].is_string() || name.empty())
                throw EventError("it needs a 'name'");
            CheckKeys(e,
                      {"name", "kind", "clip", "clips", "playbackChance", "source", "limitGroup",
                       "randomizePitch", "pitchRange", "randomizeVolume", "volumeRange", "maxPlayCount",
                       "minDelay", "delay"},
                      "event");
            ev = BuildEvent(e, bank->name(), name);
            if (!ev) throw EventError("its object could not be made");
            ApplySettings(e, *ev, mixer);
            // Added only once all settings have been accepted, so the bank does not list an event
            // whose settings were refused. From here the bank owns the object.
            bank->Add(ev, true);
        } catch (const std::exception& error) {
            // When ApplySettings throws, the object already exists, persists across scene loads
            // and belongs to no bank, so it is destroyed here.
            if (ev) Engine::GameObject::DestroyImmediate(ev->gameObject());
            Engine::Log::Error(
                fmt::format("Audio bank '{}': event '{}' skipped: {}", fileName, name, error.what()));
        }
    }
    return bank;
}

// The resource path doubles as the file name in Read's error messages.
std::shared_ptr<AudioEventBank> AudioBankReader::Load(const std::string& resourcePath,
                                                      const Engine::AudioMixer* mixer) {
    std::optional<std::string> text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        Engine::Log::Error(fmt::format("Audio bank '{}' was not found", resourcePath));
        return nullptr;
    }
    return Read(*text, resourcePath, mixer);
}

} // namespace Halverd::AudioSystem
