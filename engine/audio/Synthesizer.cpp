// Offline synthesis of a recipe's notes (read by SynthScore and SynthRecipe). Oscillators run on a phase
// accumulator with a polynomial sine, pitch sweeps step by a constant factor and vibrato turns a phasor, so
// no sample calls sin or pow; square and saw use polyBLEP corrections so that high notes do not alias
// harshly. Noise comes from a seeded xorshift, so renders are reproducible. Tails of loop notes that run past
// the end wrap to its start, so the loop is seamless.
#include "engine/audio/Synthesizer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/audio/SynthScore.h"
#include "engine/base/Log.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace Engine {

namespace {

using nlohmann::json;
using namespace Synth;
constexpr double TWO_PI = 6.28318530717958647692;
// Clips shorter than this many frames (a few seconds) are rendered on the calling thread alone.
constexpr int64_t PARALLEL_FRAMES = 1 << 17;
constexpr int64_t PARTS_PER_THREAD = 3;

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

/// Level of the held part of the envelope (attack, decay, sustain) `at` seconds into the note.
double Held(const Instrument& in, double at) {
    if (at < in.attack) return in.attack > 0 ? at / in.attack : 1.0;
    at -= in.attack;
    if (at < in.decay) return 1.0 + (in.sustain - 1.0) * (at / in.decay);
    return static_cast<double>(in.sustain);
}

// The envelope for times that only grow: it remembers which stage it is in and keeps the divisions out
// of the per-sample path.
class EnvelopeTrack {
public:
    EnvelopeTrack(const Instrument& in, double noteLength)
        : mIn(in), mLength(noteLength), mInvAttack(in.attack > 0 ? 1.0 / in.attack : 0.0),
          mDecaySlope(in.decay > 0 ? (in.sustain - 1.0) / in.decay : 0.0),
          mInvRelease(in.release > 0 ? 1.0 / in.release : 0.0), mReleaseFrom(Held(in, noteLength)) {}
    double At(double t) {
        if (t >= mLength) {
            const double r = (t - mLength) * mInvRelease;
            return mIn.release <= 0 || r >= 1.0 ? 0.0 : mReleaseFrom * (1.0 - r);
        }
        if (mStage == 0) {
            if (t < mIn.attack) return t * mInvAttack;
            mStage = 1;
        }
        if (mStage == 1) {
            const double at = t - mIn.attack;
            if (at < mIn.decay) return 1.0 + mDecaySlope * at;
            mStage = 2;
        }
        return mIn.sustain;
    }

private:
    const Instrument& mIn;
    double mLength, mInvAttack, mDecaySlope, mInvRelease, mReleaseFrom;
    int mStage = 0;
};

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

// The last frame of a note (counted from its onset) that lands in [lo, hi) of a clip of `size` frames, or
// -1 when none does; with `wrap` the frames past the end land again from the start.
int64_t LastFrameIn(int64_t first, int64_t frames, int64_t size, int64_t lo, int64_t hi, bool wrap) {
    const int64_t end = first + frames; // one past the note's last unwrapped frame
    const int64_t laps = wrap && size > 0 && end > 0 ? (end - 1) / size : 0;
    for (int64_t k = laps; k >= 0; --k) {
        const int64_t from = std::max(first, lo + k * size), to = std::min(end, hi + k * size);
        if (from < to) return to - 1 - first;
    }
    return -1;
}

// Adds one note into the frames [lo, hi) of `out` (a clip of `size` frames of `channels` interleaved
// samples; in stereo the note goes where its instrument's pan puts it). The note is computed from its
// onset, whichever part of the clip is being filled, so that any split into parts gives the same
// samples.
void RenderNote(const Note& note, float* out, int channels, int64_t size, int64_t lo, int64_t hi, int rate,
                uint32_t seed, bool wrap) {
    const Instrument& in = note.instrument;
    // A balance law: the centre keeps the level of a mono clip on both sides, and a side gives up only
    // the other side's share, so nothing is louder than it would be in mono.
    const float left = std::min(1.0f, 1.0f - in.pan), right = std::min(1.0f, 1.0f + in.pan);
    const double total = note.duration + in.release;
    const auto first = static_cast<int64_t>(std::llround(note.start * rate));
    const int64_t frames =
        LastFrameIn(first, static_cast<int64_t>(std::ceil(total * rate)), size, lo, hi, wrap) + 1;
    if (frames <= 0) return;
    PitchTrack pitch(in, in.sweepTime.value_or(note.duration), rate);
    EnvelopeTrack envelope(in, note.duration);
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
            // A swept cutoff is refreshed every 32 samples; a fixed one is set once.
            if (i == 0 || (in.cutoffTo && i % 32 == 0)) {
                const double c = in.cutoffTo
                                     ? in.cutoff + (*in.cutoffTo - in.cutoff) * std::min(1.0, t / total)
                                     : in.cutoff;
                filter.Set(in.filter, c, in.q, rate);
            }
            x = filter.Process(x);
        }
        const double sample = x * envelope.At(t) * in.gain;
        int64_t at = first + i;
        if (wrap && at >= size) at %= size;
        if (at < lo || at >= hi) continue;
        if (channels == 1) {
            out[at] += static_cast<float>(sample);
        } else {
            out[at * 2] += static_cast<float>(sample) * left;
            out[at * 2 + 1] += static_cast<float>(sample) * right;
        }
    }
}

struct Plan {
    int rate = 48000;
    /// 2 when any note is placed off the centre, else 1.
    int channels = 1;
    float gain = 1.0f;
    uint32_t seed = 1;
    Score score;
    double length = 0.0;
};

std::optional<Plan> Compose(const json& recipe, const std::string& name) {
    try {
        if (!recipe.is_object()) throw RecipeError("a recipe must be a JSON object");
        Plan plan;
        plan.rate = static_cast<int>(NumberAt(recipe, "sampleRate", 48000.0f, 8000.0f, 192000.0f));
        plan.gain = NumberAt(recipe, "gain", 1.0f, 0.0f, 16.0f);
        plan.seed = static_cast<uint32_t>(NumberAt(recipe, "seed", 1.0f, 0.0f, 4294967295.0f));
        Score& score = plan.score;
        if (recipe.contains("voices")) {
            if (!recipe["voices"].is_array()) throw RecipeError("'voices' must be an array");
            for (const json& v : recipe["voices"]) {
                Note note{ParseInstrument(v), NumberAt(v, "start", 0.0f, 0.0f, Synthesizer::MAX_SECONDS),
                          0.0};
                note.duration = note.instrument.duration.value_or(0.1f);
                AddNote(score, std::move(note));
            }
        }
        if (recipe.contains("sequence")) CollectSequence(recipe["sequence"], score);
        if (recipe.contains("pattern") && recipe.contains("song"))
            throw RecipeError("it has both a 'pattern' and a 'song'");
        if (recipe.contains("pattern")) CollectPattern(recipe["pattern"], score);
        if (recipe.contains("song")) CollectSong(recipe["song"], score);
        plan.length = score.loopLength;
        if (plan.length <= 0.0)
            for (const Note& n : score.notes)
                plan.length = std::max(plan.length, n.start + n.duration + n.instrument.release);
        if (recipe.contains("length"))
            plan.length = NumberAt(recipe, "length", 0.0f, 0.0f, Synthesizer::MAX_SECONDS);
        if (score.notes.empty()) throw RecipeError("it has no voices, sequence, pattern or song");
        for (const Note& n : score.notes)
            if (n.instrument.pan != 0.0f) plan.channels = 2;
        if (plan.length > Synthesizer::MAX_SECONDS)
            throw RecipeError(
                fmt::format("it lasts {} s, more than {} s", plan.length, Synthesizer::MAX_SECONDS));
        return plan;
    } catch (const RecipeError& e) {
        Log::Error(fmt::format("Synth recipe '{}' is not valid: {}", name, e.what()));
    } catch (const json::exception& e) {
        Log::Error(fmt::format("Synth recipe '{}' is not valid: {}", name, e.what()));
    }
    return std::nullopt;
}

std::atomic<int> sMaxThreads{4};

int64_t RenderThreads() {
    static const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min<int64_t>(cores, sMaxThreads.load());
}

int64_t FramesOf(const Plan& plan) {
    return static_cast<int64_t>(std::llround(plan.length * plan.rate));
}

std::vector<float> RenderPlan(const Plan& plan) {
    const int64_t size = FramesOf(plan);
    const int channels = plan.channels;
    std::vector<float> samples(static_cast<size_t>(size * channels));
    const std::vector<Note>& notes = plan.score.notes;
    const bool wrap = plan.score.loopLength > 0.0;
    auto fill = [&](int64_t lo, int64_t hi) {
        for (size_t i = 0; i < notes.size(); ++i)
            RenderNote(notes[i], samples.data(), channels, size, lo, hi, plan.rate,
                       plan.seed * 2654435761u + static_cast<uint32_t>(i), wrap);
        for (int64_t i = lo * channels; i < hi * channels; ++i)
            samples[static_cast<size_t>(i)] =
                std::clamp(samples[static_cast<size_t>(i)] * plan.gain, -1.0f, 1.0f);
    };
    // Long clips are filled in parts on several threads, a few parts a thread so that busy and quiet
    // stretches even out; every note still sums in the same order, so the samples do not depend on the
    // split.
    const int64_t threads = RenderThreads();
    const int64_t parts = std::clamp<int64_t>(size / PARALLEL_FRAMES, 1, threads * PARTS_PER_THREAD);
    std::atomic<int64_t> next{0};
    auto work = [&] {
        for (int64_t p = next++; p < parts; p = next++)
            fill(size * p / parts, size * (p + 1) / parts);
    };
    std::vector<std::thread> workers;
    // A thread that cannot be started leaves its parts to the others, the calling thread at least.
    try {
        for (int64_t t = 1; t < std::min(parts, threads); ++t)
            workers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& w : workers)
        w.join();
    return samples;
}

json ParseRecipe(std::string_view text, const std::string& name) {
    json recipe = json::parse(text, nullptr, false);
    if (recipe.is_discarded()) Log::Error(fmt::format("Synth recipe '{}' is not valid JSON", name));
    return recipe;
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

void Synthesizer::SetMaxThreads(int threads) {
    sMaxThreads = std::clamp(threads, 1, 16);
}

bool Synthesizer::Check(const json& recipe, const std::string& name) {
    return Compose(recipe, name).has_value();
}

std::shared_ptr<AudioClip> Synthesizer::Render(const json& recipe, std::string name) {
    std::optional<Plan> plan = Compose(recipe, name);
    if (!plan) return nullptr;
    const int channels = plan->channels;
    return AudioClip::Create(std::move(name), RenderPlan(*plan), channels, plan->rate);
}

std::shared_ptr<AudioClip> Synthesizer::RenderWhenRead(const json& recipe, std::string name) {
    std::optional<Plan> plan = Compose(recipe, name);
    if (!plan) return nullptr;
    const int64_t frames = FramesOf(*plan);
    const int rate = plan->rate, channels = plan->channels;
    auto kept = std::make_shared<const Plan>(std::move(*plan));
    return AudioClip::CreateDeferred(std::move(name), frames, channels, rate,
                                     [kept] { return RenderPlan(*kept); });
}

std::shared_ptr<AudioClip> Synthesizer::RenderText(std::string_view text, std::string name) {
    const json recipe = ParseRecipe(text, name);
    return recipe.is_discarded() ? nullptr : Render(recipe, std::move(name));
}

std::shared_ptr<AudioClip> Synthesizer::LoadRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Synth recipe '{}' could not be read", path));
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = AudioClip::NameFromPath(path);
    const json recipe = ParseRecipe(text, name);
    return recipe.is_discarded() ? nullptr : RenderWhenRead(recipe, std::move(name));
}

} // namespace Engine
