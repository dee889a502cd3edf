// The parts of a synth recipe shared by its readers and the renderer: instruments (an oscillator with
// its envelope, sweeps and filter), notes placed in time, and the checked readers of numbers and note
// names. Every fault is thrown as a RecipeError whose text names the field; Synthesizer reports it.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Synth {

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Instrument {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;
    float duty = 0.5f;
    std::optional<float> sweepTo;
    bool sweepExponential = true;
    std::optional<float> sweepTime;
    float vibratoRate = 0.0f, vibratoDepth = 0.0f, vibratoDelay = 0.0f;
    float attack = 0.0f, decay = 0.0f, sustain = 1.0f, release = 0.0f;
    FilterType filter = FilterType::None;
    float cutoff = 1000.0f;
    std::optional<float> cutoffTo;
    float q = 0.70710678f;
    float gain = 1.0f;
    /// Place between the loudspeakers, -1 left to 1 right; a recipe with any instrument off the centre
    /// renders in stereo.
    float pan = 0.0f;
    std::optional<float> duration;
};

/// One sounding note: its instrument (with the note's own frequency and gain) and its time span.
struct Note {
    Instrument instrument;
    double start = 0.0;
    double duration = 0.0;
};

/// Every note a recipe plays and the length of the loop they wrap into (0: not a loop).
struct Score {
    std::vector<Note> notes;
    double loopLength = 0.0;
};

/// Most notes one recipe may hold; a recipe that asks for more is refused before memory runs away.
inline constexpr size_t MAX_NOTES = 200000;

/// The number at `key`, `fallback` when absent; thrown when it is no number or lies outside [lo, hi].
float NumberAt(const nlohmann::json& j, const char* key, float fallback, float lo, float hi);
/// A whole number at `key` in [lo, hi].
int CountAt(const nlohmann::json& j, const char* key, int fallback, int lo, int hi);
/// Frequency of a note name; thrown for a malformed name.
float ParseNote(const std::string& name);
Instrument ParseInstrument(const nlohmann::json& j);
/// Appends a note, refusing a score that grows past MAX_NOTES.
void AddNote(Score& score, Note note);

} // namespace Engine::Synth
