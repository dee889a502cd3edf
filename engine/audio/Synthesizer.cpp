// Recipe parsing and offline synthesis. Oscillators run on a phase accumulator with a polynomial sine,
// pitch sweeps step by a constant factor and vibrato turns a phasor, so no sample calls sin or pow; square
// and saw use polyBLEP corrections so that high notes do not alias harshly. Noise comes from a seeded
// xorshift, so renders are reproducible. Pattern tails that run past the loop end wrap to its start, so the
// loop is seamless.
#include "engine/audio/Synthesizer.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

using nlohmann::json;
constexpr double TWO_PI = 6.28318530717958647692;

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
    std::optional<float> duration;
};

struct Note {
    Instrument instrument;
    double start = 0.0;
    double duration = 0.0;
};

float NumberAt(const json& j, const char* key, float fallback, float lo, float hi) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (!v.is_number()) throw RecipeError(fmt::format("'{}' must be a number", key));
    const float f = v.get<float>();
    if (!(f >= lo && f <= hi))
        throw RecipeError(fmt::format("'{}' is {} but must lie in [{}, {}]", key, f, lo, hi));
    return f;
}

float ParseNote(const std::string& name) {
    auto f = Synthesizer::NoteFrequency(name);
    if (!f) throw RecipeError(fmt::format("'{}' is not a note name", name));
    return *f;
}

float FrequencyAt(const json& j, const char* hzKey, const char* noteKey, float fallback) {
    if (j.contains(noteKey)) {
        if (!j[noteKey].is_string()) throw RecipeError(fmt::format("'{}' must be a note name", noteKey));
        return ParseNote(j[noteKey].get<std::string>());
    }
    return NumberAt(j, hzKey, fallback, 0.0f, 24000.0f);
}

Instrument ParseInstrument(const json& j) {
    if (!j.is_object()) throw RecipeError("an instrument must be an object");
    Instrument in;
    const std::string wave = j.value("wave", std::string("sine"));
    if (wave == "sine")
        in.wave = Wave::Sine;
    else if (wave == "square")
        in.wave = Wave::Square;
    else if (wave == "triangle")
        in.wave = Wave::Triangle;
    else if (wave == "saw")
        in.wave = Wave::Saw;
    else if (wave == "noise")
        in.wave = Wave::Noise;
    else
        throw RecipeError(fmt::format("unknown wave '{}'", wave));
    in.frequency = FrequencyAt(j, "frequency", "note", in.wave == Wave::Noise ? 0.0f : 440.0f);
    in.duty = NumberAt(j, "duty", 0.5f, 0.01f, 0.99f);
    if (j.contains("sweepTo") || j.contains("sweepToNote"))
        in.sweepTo = FrequencyAt(j, "sweepTo", "sweepToNote", 0.0f);
    const std::string curve = j.value("sweepCurve", std::string("exponential"));
    if (curve != "exponential" && curve != "linear")
        throw RecipeError(fmt::format("unknown sweepCurve '{}'", curve));
    in.sweepExponential = curve == "exponential";
    if (j.contains("sweepTime"))
        in.sweepTime = NumberAt(j, "sweepTime", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    if (j.contains("vibrato")) {
        const json& v = j["vibrato"];
        in.vibratoRate = NumberAt(v, "rate", 5.0f, 0.0f, 100.0f);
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
        const std::string type = f.value("type", std::string("lowpass"));
        if (type == "lowpass")
            in.filter = FilterType::Lowpass;
        else if (type == "highpass")
            in.filter = FilterType::Highpass;
        else if (type == "bandpass")
            in.filter = FilterType::Bandpass;
        else
            throw RecipeError(fmt::format("unknown filter type '{}'", type));
        in.cutoff = NumberAt(f, "cutoff", 1000.0f, 10.0f, 24000.0f);
        if (f.contains("cutoffTo")) in.cutoffTo = NumberAt(f, "cutoffTo", 1000.0f, 10.0f, 24000.0f);
        in.q = NumberAt(f, "q", 0.70710678f, 0.1f, 30.0f);
    }
    in.gain = NumberAt(j, "gain", 1.0f, 0.0f, 16.0f);
    if (j.contains("duration")) in.duration = NumberAt(j, "duration", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    return in;
}

double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    void Set(FilterType type, double cutoff, double q, int rate) {
        const double w0 = TWO_PI * std::clamp(cutoff, 10.0, rate * 0.49) / rate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double c = std::cos(w0);
        const double a0 = 1.0 + alpha;
        switch (type) {
        case FilterType::Lowpass:
            b0 = (1.0 - c) * 0.5, b1 = 1.0 - c, b2 = (1.0 - c) * 0.5;
            break;
        case FilterType::Highpass:
            b0 = (1.0 + c) * 0.5, b1 = -(1.0 + c), b2 = (1.0 + c) * 0.5;
            break;
        default: // band-pass with 0 dB peak
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

double Envelope(const Instrument& in, double t, double noteLength) {
    auto held = [&](double at) {
        if (at < in.attack) return in.attack > 0 ? at / in.attack : 1.0;
        at -= in.attack;
        if (at < in.decay) return 1.0 + (in.sustain - 1.0) * (at / in.decay);
        return static_cast<double>(in.sustain);
    };
    if (t < noteLength) return held(t);
    if (in.release <= 0) return 0.0;
    const double r = (t - noteLength) / in.release;
    return r >= 1.0 ? 0.0 : held(noteLength) * (1.0 - r);
}

// Sine of 2 pi phase for a phase in [0, 1), good to about 1e-7: a Taylor series on a quarter wave,
// so that no sample pays for a library sine.
double SinTurns(double phase) {
    double x = phase < 0.5 ? phase : phase - 1.0;
    if (x > 0.25)
        x = 0.5 - x;
    else if (x < -0.25)
        x = -0.5 - x;
    const double y = TWO_PI * x, y2 = y * y;
    return y *
           (1.0 + y2 * (-1.0 / 6.0 +
                        y2 * (1.0 / 120.0 + y2 * (-1.0 / 5040.0 + y2 * (1.0 / 362880.0 - y2 / 39916800.0)))));
}

// The note's pitch sample by sample: a sweep stepped by a constant factor (or amount), and vibrato from
// a rotating phasor whose pitch factor is refreshed every few samples.
class PitchTrack {
public:
    PitchTrack(const Instrument& in, double sweepTime, int rate) : mIn(in), mFrequency(in.frequency) {
        mSweepSteps = in.sweepTo ? static_cast<int64_t>(std::max(0.0, sweepTime * rate)) : 0;
        if (in.sweepTo && mSweepSteps == 0) mFrequency = *in.sweepTo;
        if (mSweepSteps > 0) {
            const double to = *in.sweepTo, from = in.frequency;
            mExponential = in.sweepExponential && from > 0 && to > 0;
            mStep = mExponential ? std::pow(to / from, 1.0 / static_cast<double>(mSweepSteps))
                                 : (to - from) / static_cast<double>(mSweepSteps);
        }
        if (in.vibratoDepth > 0) {
            const double turn = TWO_PI * in.vibratoRate / rate;
            mRotorCos = std::cos(turn), mRotorSin = std::sin(turn);
            mVibratoStart = static_cast<int64_t>(std::ceil(in.vibratoDelay * rate));
        }
    }
    /// Frequency of sample i; called for i = 0, 1, 2, ... in order.
    double Next(int64_t i) {
        if (i > 0 && i <= mSweepSteps) mFrequency = mExponential ? mFrequency * mStep : mFrequency + mStep;
        if (i == mSweepSteps && mIn.sweepTo) mFrequency = *mIn.sweepTo;
        if (mIn.vibratoDepth <= 0 || i < mVibratoStart) return mFrequency;
        if ((i - mVibratoStart) % 16 == 0) mVibrato = std::exp2(mIn.vibratoDepth / 12.0 * mSin);
        const double c = mCos * mRotorCos - mSin * mRotorSin;
        mSin = mSin * mRotorCos + mCos * mRotorSin;
        mCos = c;
        return mFrequency * mVibrato;
    }

private:
    const Instrument& mIn;
    double mFrequency;
    int64_t mSweepSteps = 0;
    bool mExponential = false;
    double mStep = 0.0;
    int64_t mVibratoStart = 0;
    double mRotorCos = 1.0, mRotorSin = 0.0, mCos = 1.0, mSin = 0.0, mVibrato = 1.0;
};

// Adds one note into `out` starting at its start frame; frames past the end wrap when `wrap` is set.
void RenderNote(const Note& note, std::vector<float>& out, int rate, uint32_t seed, bool wrap) {
    const Instrument& in = note.instrument;
    const double total = note.duration + in.release;
    const auto frames = static_cast<int64_t>(std::ceil(total * rate));
    const auto first = static_cast<int64_t>(std::llround(note.start * rate));
    PitchTrack pitch(in, in.sweepTime.value_or(note.duration), rate);
    Biquad filter;
    const bool filtered = in.filter != FilterType::None;
    double phase = 0.0;
    double noiseValue = 0.0;
    uint32_t rng = seed ? seed : 0x9e3779b9u;
    auto nextNoise = [&] {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return static_cast<double>(rng) / 2147483648.0 - 1.0;
    };
    const double perFrame = 1.0 / rate;
    const auto size = static_cast<int64_t>(out.size());
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) * perFrame;
        const double f = pitch.Next(i);
        const double dt = f * perFrame;
        double x = 0.0;
        switch (in.wave) {
        case Wave::Sine:
            x = SinTurns(phase);
            break;
        case Wave::Square: {
            double shifted = phase + 1.0 - in.duty;
            if (shifted >= 1.0) shifted -= 1.0;
            x = (phase < in.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
            break;
        }
        case Wave::Triangle:
            x = 4.0 * std::fabs(phase - 0.5) - 1.0;
            break;
        case Wave::Saw:
            x = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Noise:
            // A frequency turns white noise into sample-and-hold noise (a coarser, 8-bit flavour).
            if (f <= 0 || i == 0 || phase + dt >= 1.0) noiseValue = nextNoise();
            x = noiseValue;
            break;
        }
        phase += dt;
        while (phase >= 1.0)
            phase -= 1.0;
        while (phase < 0.0)
            phase += 1.0;
        if (filtered) {
            if (i % 32 == 0) {
                const double c = in.cutoffTo
                                     ? in.cutoff + (*in.cutoffTo - in.cutoff) * std::min(1.0, t / total)
                                     : in.cutoff;
                filter.Set(in.filter, c, in.q, rate);
            }
            x = filter.Process(x);
        }
        const double sample = x * Envelope(in, t, note.duration) * in.gain;
        int64_t at = first + i;
        if (wrap && size > 0)
            while (at >= size)
                at -= size;
        if (at >= 0 && at < size) out[static_cast<size_t>(at)] += static_cast<float>(sample);
    }
}

void CollectSequence(const json& s, std::vector<Note>& notes) {
    const Instrument in = ParseInstrument(s.value("instrument", json::object()));
    const float tempo = NumberAt(s, "tempo", 120.0f, 1.0f, 1000.0f);
    const float gate = NumberAt(s, "gate", 0.9f, 0.01f, 4.0f);
    const double beat = 60.0 / tempo;
    double at = NumberAt(s, "start", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
    if (!s.contains("notes") || !s["notes"].is_array()) throw RecipeError("a sequence needs a 'notes' array");
    for (const json& n : s["notes"]) {
        if (!n.is_array() || n.size() != 2 || !n[0].is_string() || !n[1].is_number())
            throw RecipeError("each sequence note is [name, beats]");
        const std::string name = n[0].get<std::string>();
        const double beats = n[1].get<double>();
        if (!(beats > 0)) throw RecipeError("note lengths must be positive");
        if (name != "-") {
            Note note{in, at, beats * beat * gate};
            note.instrument.frequency = ParseNote(name);
            notes.push_back(note);
        }
        at += beats * beat;
    }
}

double CollectPattern(const json& p, std::vector<Note>& notes) {
    const float tempo = NumberAt(p, "tempo", 120.0f, 1.0f, 1000.0f);
    const int stepsPerBeat = static_cast<int>(NumberAt(p, "stepsPerBeat", 4.0f, 1.0f, 64.0f));
    const int repeats = static_cast<int>(NumberAt(p, "repeats", 1.0f, 1.0f, 256.0f));
    const double step = 60.0 / tempo / stepsPerBeat;
    if (!p.contains("tracks") || !p["tracks"].is_array())
        throw RecipeError("a pattern needs a 'tracks' array");
    int steps = static_cast<int>(NumberAt(p, "steps", 0.0f, 0.0f, 4096.0f));
    for (const json& t : p["tracks"]) {
        if (t.contains("hits") && t["hits"].is_string())
            steps = std::max(steps, static_cast<int>(t["hits"].get<std::string>().size()));
        if (t.contains("notes") && t["notes"].is_array())
            steps = std::max(steps, static_cast<int>(t["notes"].size()));
    }
    if (steps <= 0) throw RecipeError("a pattern needs at least one step");
    for (int r = 0; r < repeats; ++r) {
        for (const json& t : p["tracks"]) {
            const Instrument in = ParseInstrument(t.value("instrument", json::object()));
            const float gate = NumberAt(t, "gate", 1.0f, 0.01f, 64.0f);
            const double length = in.duration.value_or(gate * step);
            const double base = (static_cast<double>(r) * steps) * step;
            if (t.contains("hits")) {
                if (!t["hits"].is_string()) throw RecipeError("'hits' must be a text of x, X and .");
                const std::string hits = t["hits"].get<std::string>();
                for (size_t i = 0; i < hits.size(); ++i) {
                    if (hits[i] == '.' || hits[i] == '-' || hits[i] == ' ') continue;
                    if (hits[i] != 'x' && hits[i] != 'X')
                        throw RecipeError(fmt::format("'{}' is not a step mark", hits[i]));
                    Note note{in, base + i * step, length};
                    note.instrument.gain *= hits[i] == 'X' ? 1.0f : 0.7f;
                    notes.push_back(note);
                }
            } else if (t.contains("notes")) {
                if (!t["notes"].is_array()) throw RecipeError("'notes' must be an array of note names");
                for (size_t i = 0; i < t["notes"].size(); ++i) {
                    const json& n = t["notes"][i];
                    if (!n.is_string()) throw RecipeError("pattern notes are note names or \"\"");
                    const std::string name = n.get<std::string>();
                    if (name.empty() || name == "-") continue;
                    Note note{in, base + i * step, length};
                    note.instrument.frequency = ParseNote(name);
                    notes.push_back(note);
                }
            } else {
                throw RecipeError("a pattern track needs 'hits' or 'notes'");
            }
        }
    }
    return steps * repeats * step;
}

} // namespace

std::optional<float> Synthesizer::NoteFrequency(std::string_view note) {
    static constexpr int OFFSETS[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = OFFSETS[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    if (i >= note.size()) return std::nullopt;
    bool negative = false;
    if (note[i] == '-') negative = true, ++i;
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return std::nullopt;
    const int octave = (note[i] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::shared_ptr<AudioClip> Synthesizer::Render(const json& recipe, std::string name) {
    try {
        if (!recipe.is_object()) throw RecipeError("a recipe must be a JSON object");
        const int rate = static_cast<int>(NumberAt(recipe, "sampleRate", 48000.0f, 8000.0f, 192000.0f));
        const float gain = NumberAt(recipe, "gain", 1.0f, 0.0f, 16.0f);
        const auto seed = static_cast<uint32_t>(NumberAt(recipe, "seed", 1.0f, 0.0f, 4294967295.0f));
        std::vector<Note> notes;
        if (recipe.contains("voices")) {
            if (!recipe["voices"].is_array()) throw RecipeError("'voices' must be an array");
            for (const json& v : recipe["voices"]) {
                Note note{ParseInstrument(v), NumberAt(v, "start", 0.0f, 0.0f, MAX_SECONDS), 0.0};
                note.duration = note.instrument.duration.value_or(0.1f);
                notes.push_back(note);
            }
        }
        if (recipe.contains("sequence")) CollectSequence(recipe["sequence"], notes);
        double loopLength = 0.0;
        if (recipe.contains("pattern")) loopLength = CollectPattern(recipe["pattern"], notes);
        double length = loopLength;
        if (length <= 0.0)
            for (const Note& n : notes)
                length = std::max(length, n.start + n.duration + n.instrument.release);
        if (recipe.contains("length")) length = NumberAt(recipe, "length", 0.0f, 0.0f, MAX_SECONDS);
        if (notes.empty()) throw RecipeError("it has no voices, sequence or pattern");
        if (length > MAX_SECONDS)
            throw RecipeError(fmt::format("it lasts {} s, more than {} s", length, MAX_SECONDS));
        std::vector<float> samples(static_cast<size_t>(std::llround(length * rate)));
        for (size_t i = 0; i < notes.size(); ++i)
            RenderNote(notes[i], samples, rate, seed * 2654435761u + static_cast<uint32_t>(i),
                       loopLength > 0.0);
        for (float& s : samples)
            s = std::clamp(s * gain, -1.0f, 1.0f);
        return AudioClip::Create(std::move(name), std::move(samples), 1, rate);
    } catch (const RecipeError& e) {
        Log::Error(fmt::format("Synth recipe '{}' is not valid: {}", name, e.what()));
    } catch (const json::exception& e) {
        Log::Error(fmt::format("Synth recipe '{}' is not valid: {}", name, e.what()));
    }
    return nullptr;
}

std::shared_ptr<AudioClip> Synthesizer::RenderText(std::string_view text, std::string name) {
    json recipe = json::parse(text, nullptr, false);
    if (recipe.is_discarded()) {
        Log::Error(fmt::format("Synth recipe '{}' is not valid JSON", name));
        return nullptr;
    }
    return Render(recipe, std::move(name));
}

std::shared_ptr<AudioClip> Synthesizer::LoadRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Synth recipe '{}' could not be read", path));
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return RenderText(text, AudioClip::NameFromPath(path));
}

} // namespace Engine
