// Sounds made from data: a JSON recipe of oscillator voices (sine, square with duty, triangle, saw,
// noise) with envelopes, pitch sweeps, vibrato and filters, an optional note sequence played on one
// instrument, an optional step pattern that renders a seamless music loop, and an optional song: a piece
// of named patterns played in sections by an arrangement (its format is in SynthScore.h). Rendering
// happens once into an ordinary clip, now or on the clip's first read; the same recipe always gives the
// same samples.
//
// Recipe fields (all optional unless noted):
//   "sampleRate" (48000), "gain" (1), "seed" (1), "length" seconds (else the end of the last sound)
//   "voices": [voice…]            each voice is an instrument plus "start", "duration" (seconds)
//   "sequence": {"instrument", "tempo" bpm, "gate" (0.9), "notes": [["C5", beats], ["-", beats]…]}
//   "pattern": {"tempo", "stepsPerBeat" (4), "steps", "repeats" (1), "tracks": [{"instrument",
//               "hits": "x..x" (x hit, X accent, . rest) or "notes": ["C3", "", …], "gate" steps (1)}]}
//   instrument: "wave" (sine|square|triangle|saw|noise), "frequency" Hz or "note" ("A4", "C#5", "Eb3"),
//               "duty" (0.5), "sweepTo" Hz or "sweepToNote", "sweepCurve" (exponential|linear),
//               "sweepTime" s (the duration), "vibrato": {"rate" Hz, "depth" semitones, "delay" s},
//               "envelope": {"attack", "decay", "sustain" (1), "release"} seconds / level,
//               "filter": {"type" (lowpass|highpass|bandpass), "cutoff" Hz, "cutoffTo" Hz, "q" (0.707)},
//               "gain" (1), "pan" (0: -1 left to 1 right; any pan makes the clip stereo),
//               "duration" s (fixed length for pattern hits, e.g. drums)
//   "song": {…} see SynthScore.h (a recipe has a pattern or a song, not both)
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AudioClip;

class Synthesizer {
public:
    /// Longest clip a recipe may produce, in seconds; longer ones are refused as bad input.
    static constexpr float MAX_SECONDS = 120.0f;

    /// Renders a recipe into a clip, mono unless an instrument is panned; null and a logged error naming
    /// the fault on a bad recipe. A
    /// clip of more than a few seconds is filled on up to four threads; the call returns when it is done.
    static std::shared_ptr<AudioClip> Render(const nlohmann::json& recipe, std::string name);
    /// The clip Render would give, read through now (a bad recipe is null and logged as in Render) with
    /// its exact length, but rendered only when its samples are first read.
    static std::shared_ptr<AudioClip> RenderWhenRead(const nlohmann::json& recipe, std::string name);
    /// Most threads one Render may use (1 to 16; 4 unless set, fewer on a machine with fewer cores).
    static void SetMaxThreads(int threads);
    /// Reads a recipe without rendering it (fast even for a long piece): false, with the error Render
    /// would log, when it is bad.
    static bool Check(const nlohmann::json& recipe, const std::string& name);
    /// Parses JSON text first; bad JSON is reported the same way.
    static std::shared_ptr<AudioClip> RenderText(std::string_view json, std::string name);
    /// Reads a recipe file into a clip rendered when first read (the clip is named after the file).
    static std::shared_ptr<AudioClip> LoadRecipe(const std::string& path);
    /// Equal-tempered frequency of a note name ("A4" is 440 Hz); empty for a malformed name.
    static std::optional<float> NoteFrequency(std::string_view note);
};

} // namespace Engine
