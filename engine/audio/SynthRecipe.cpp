// Checked readers for the shared parts of a recipe: numbers within their ranges, note names, instruments.
#include "engine/audio/SynthRecipe.h"
#include "engine/audio/Synthesizer.h"
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine::Synth {

using nlohmann::json;

float NumberAt(const json& j, const char* key, float fallback, float lo, float hi) {
    // The fallback is returned without a range check, so a caller may pass one outside [lo, hi].
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (!v.is_number()) throw RecipeError(fmt::format("'{}' must be a number", key));
    // Checked as a double: a huge value converted to float first would be undefined behaviour.
    const double d = v.get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too; both bounds are allowed.
    if (!(d >= lo && d <= hi))
        throw RecipeError(fmt::format("'{}' is {} but must lie in [{}, {}]", key, d, lo, hi));
    return static_cast<float>(d);
}

int CountAt(const json& j, const char* key, int fallback, int lo, int hi) {
    const float f =
        NumberAt(j, key, static_cast<float>(fallback), static_cast<float>(lo), static_cast<float>(hi));
    if (f != std::floor(f)) throw RecipeError(fmt::format("'{}' must be a whole number", key));
    return static_cast<int>(f);
}

// Turns NoteFrequency's empty result into a RecipeError. "A4" is semitone 9 of octave 4, (4 + 1) *
// 12 + 9 = 69, hence 440 Hz.
float ParseNote(const std::string& name) {
    auto f = Synthesizer::NoteFrequency(name);
    if (!f) throw RecipeError(fmt::format("'{}' is not a note name", name));
    return *f;
}

namespace {

// The note key wins when both are present, and the number is then not even checked.
float FrequencyAt(const json& j, const char* hzKey, const char* noteKey, float fallback) {
    if (j.contains(noteKey)) {
        // Tested first because get<std::string>() on another type would throw the JSON library's
        // error, which does not name this field.
        if (!j[noteKey].is_string()) throw RecipeError(fmt::format("'{}' must be a note name", noteKey));
        return ParseNote(j[noteKey].get<std::string>());
    }
    return NumberAt(j, hzKey, fallback, 0.0f, 24000.0f);
}

template <typename E>
E Choice(const json& j, const char* key, const char* label, const char* fallback,
         std::initializer_list<std::pair<const char*, E>> options) {
    // An absent key goes through the same lookup, so the fallback must itself be one of the
    // options or this throws.
    const json& v = j.contains(key) ? j[key] : json(fallback);
    if (v.is_string())
        for (const auto& [name, value] : options)
            if (v.get<std::string>() == name) return value;
    // A value that is no string is shown as JSON text: "wave": 3 reports '3'.
    throw RecipeError(fmt::format("unknown {} '{}'", label, v.is_string() ? v.get<std::string>() : v.dump()));
}

} // namespace

Instrument ParseInstrument(const json& j) {
    if (!j.is_object()) throw RecipeError("an instrument must be an object");
    Instrument in;
    in.wave = Choice<Wave>(j, "wave", "wave", "sine",
                           {{"sine", Wave::Sine},
                            {"square", Wave::Square},
                            {"triangle", Wave::Triangle},
                            {"saw", Wave::Saw},
                            {"noise", Wave::Noise}});
    // Needs the wave parsed above. Noise defaults to 0 because RenderNote then draws a fresh value
    // each sample; a positive frequency would hold values.
    in.frequency = FrequencyAt(j, "frequency", "note", in.wave == Wave::Noise ? 0.0f : 440.0f);
    in.duty = NumberAt(j, "duty", 0.5f, 0.01f, 0.99f);
    // Left empty, sweepTo means no sweep, which differs from a sweep down to 0.
    if (j.contains("sweepTo") || j.contains("sweepToNote"))
        in.sweepTo = FrequencyAt(j, "sweepTo", "sweepToNote", 0.0f);
    in.sweepExponential = Choice<bool>(j, "sweepCurve", "sweepCurve", "exponential",
                                       {{"exponential", true}, {"linear", false}});
    // Without it the sweep spans the note's duration; an explicit 0 jumps straight to the target.
    if (j.contains("sweepTime"))
        in.sweepTime = NumberAt(j, "sweepTime", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    if (j.contains("vibrato")) {
        const json& v = j["vibrato"];
        in.vibratoRate = NumberAt(v, "rate", 5.0f, 0.0f, 100.0f);
        // In semitones, since PitchTrack divides by 12 before exp2: 12 swings an octave each way,
        // and the default 0 leaves vibrato off.
        in.vibratoDepth = NumberAt(v, "depth", 0.0f, 0.0f, 24.0f);
        in.vibratoDelay = NumberAt(v, "delay", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    }
    if (j.contains("envelope")) {
        const json& e = j["envelope"];
        in.attack = NumberAt(e, "attack", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
        in.decay = NumberAt(e, "decay", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
        in.sustain = NumberAt(e, "sustain", 1.0f, 0.0f, 1.0f);
        in.release = NumberAt(e, "release", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    }
    if (j.contains("filter")) {
        const json& f = j["filter"];
        in.filter = Choice<FilterType>(f, "type", "filter type", "lowpass",
                                       {{"lowpass", FilterType::Lowpass},
                                        {"highpass", FilterType::Highpass},
                                        {"bandpass", FilterType::Bandpass}});
        in.cutoff = NumberAt(f, "cutoff", 1000.0f, 10.0f, 24000.0f);
        if (f.contains("cutoffTo")) in.cutoffTo = NumberAt(f, "cutoffTo", 1000.0f, 10.0f, 24000.0f);
        // The lower bound keeps Biquad::Set from dividing by zero.
        in.q = NumberAt(f, "q", 0.70710678f, 0.1f, 30.0f);
    }
    in.gain = NumberAt(j, "gain", 1.0f, 0.0f, 16.0f);
    in.pan = NumberAt(j, "pan", 0.0f, -1.0f, 1.0f);
    // Left empty, Compose gives a voice 0.1 s.
    if (j.contains("duration")) in.duration = NumberAt(j, "duration", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    return in;
}

void AddNote(Score& score, Note note) {
    // Checked before the push, so note 200000 is accepted and the next one throws.
    if (score.notes.size() >= MAX_NOTES)
        throw RecipeError(fmt::format("it plays more than {} notes", MAX_NOTES));
    score.notes.push_back(std::move(note));
}

} // namespace Engine::Synth
