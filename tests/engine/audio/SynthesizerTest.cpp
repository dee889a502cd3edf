// Synth recipes rendered to clips: determinism, pitch, duty, envelope, sweeps, sequences, patterns,
// filters and the errors for bad recipes.
#include "engine/audio/Synthesizer.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using nlohmann::json;

namespace {
// Recipes name no sample rate, so the frame counts expected below follow from the 48000 Hz that
// clips get without one.
std::shared_ptr<AudioClip> Synth(const char* text) {
    return Synthesizer::RenderText(text, "test");
}

/// Rising zero crossings per second over [from, to) seconds.
double CrossingRate(const AudioClip& c, double from, double to) {
    // A wave with one rise per cycle gives its frequency in Hz. The count can be off by about one
    // at the edges of the window, which weighs more the shorter it is: one crossing in 0.25 s is 4
    // Hz, so tolerances must grow as windows shrink.
    const auto& d = c.data();
    const size_t a = static_cast<size_t>(from * c.frequency()), b = static_cast<size_t>(to * c.frequency());
    int n = 0;
    // Starting at a + 1 keeps both samples of each pair inside the window.
    for (size_t i = a + 1; i < b && i < d.size(); ++i)
        n += d[i - 1] < 0 && d[i] >= 0;
    return n / (to - from);
}
// Largest absolute sample over the window. Unlike CrossingRate it does not stop at the end of the
// data, so the window must lie within the clip; an empty window gives 0.
float PeakAbs(const AudioClip& c, double from, double to) {
    float p = 0;
    for (size_t i = static_cast<size_t>(from * c.frequency()); i < static_cast<size_t>(to * c.frequency());
         ++i)
        p = std::max(p, std::fabs(c.data()[i]));
    return p;
}
} // namespace

TEST(Synthesizer, RecipeRendersDeterministicallyAndTheSeedChangesNoise) {
    const char* recipe = R"({"seed": 5, "voices": [
        {"wave": "noise", "duration": 0.2, "filter": {"type": "bandpass", "cutoff": 800, "cutoffTo": 3000}},
        {"wave": "square", "note": "A4", "duty": 0.3, "sweepTo": 220, "duration": 0.2,
         "vibrato": {"rate": 6, "depth": 0.5}, "envelope": {"attack": 0.01, "release": 0.05}}]})";
    auto a = Synth(recipe);
    auto b = Synth(recipe);
    ASSERT_TRUE(a && b);
    // Samples are compared bit for bit, noise included.
    EXPECT_EQ(a->data(), b->data());
    json other = json::parse(recipe);
    other["seed"] = 6;
    auto c = Synthesizer::Render(other, "other");
    ASSERT_TRUE(c);
    EXPECT_NE(a->data(), c->data());
    // The square lasts 0.2 s plus its 0.05 s release and so outlasts the noise, giving 12000
    // frames.
    EXPECT_EQ(a->samples(), std::llround(0.25 * 48000));
}

TEST(Synthesizer, WavesHaveTheirPitchAndShape) {
    struct Case {
        const char* wave;
        double rms;
    };
    // The RMS values are those of ideal waves of amplitude 1: about 0.707 for the sine, 1 for the
    // square and 0.577 for triangle and saw.
    for (Case c : {Case{"sine", 1 / std::sqrt(2.0)}, Case{"square", 1.0},
                   Case{"triangle", 1 / std::sqrt(3.0)}, Case{"saw", 1 / std::sqrt(3.0)}}) {
        json r = {{"voices", {{{"wave", c.wave}, {"frequency", 1000}, {"duration", 0.5}}}}};
        auto clip = Synthesizer::Render(r, c.wave);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), 24000);
        // Half a second holds 500 crossings and each one missed costs 2 Hz, so the tolerance
        // admits two.
        EXPECT_NEAR(CrossingRate(*clip, 0, 0.5), 1000, 4) << c.wave;
        double sum = 0;
        for (float s : clip->data())
            sum += double(s) * s;
        // Band-limiting the edges takes a little energy out of square and saw.
        EXPECT_NEAR(std::sqrt(sum / clip->data().size()), c.rms, 0.03) << c.wave;
    }
}

TEST(Synthesizer, SquareDutySetsTheHighFraction) {
    auto clip = Synth(R"({"voices": [{"wave": "square", "frequency": 100, "duty": 0.25, "duration": 1}]})");
    ASSERT_TRUE(clip);
    long high = 0;
    for (float s : clip->data())
        high += s > 0;
    // One period is 480 frames, of which 120 should be above zero.
    EXPECT_NEAR(double(high) / clip->data().size(), 0.25, 0.01);
}

TEST(Synthesizer, EnvelopeShapesTheLevel) {
    auto clip = Synth(R"({"voices": [{"wave": "square", "frequency": 200, "duration": 0.4,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
    ASSERT_TRUE(clip);
    // The release comes after the duration: 0.4 + 0.1 s.
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    // The attack climbs to 1 in 0.1 s, so it has reached 0.2 at 0.02 s.
    EXPECT_NEAR(PeakAbs(*clip, 0.0, 0.02), 0.2f, 0.05f);
    EXPECT_NEAR(PeakAbs(*clip, 0.09, 0.11), 1.0f, 0.05f);
    // The decay ends at 0.2 s and the sustain holds until 0.4 s, so this window sees only the
    // sustain level.
    EXPECT_NEAR(PeakAbs(*clip, 0.25, 0.35), 0.5f, 0.05f);
    // Halfway through the release the level has fallen from 0.5 to half of that.
    EXPECT_NEAR(PeakAbs(*clip, 0.445, 0.455), 0.25f, 0.05f);
    EXPECT_LT(PeakAbs(*clip, 0.498, 0.5), 0.02f);
}

TEST(Synthesizer, PitchSweepGoesFromStartToEnd) {
    auto clip = Synth(R"({"voices": [{"wave": "sine", "frequency": 200, "sweepTo": 800, "duration": 1}]})");
    ASSERT_TRUE(clip);
    // The expected rates are averages over each window, not the end pitches. A sweep by equal
    // ratios, 200 × 4^t, averages about 215 Hz here and 747 Hz over the last tenth; a straight
    // line would give 230 and 770, which the tolerances also admit.
    EXPECT_NEAR(CrossingRate(*clip, 0.0, 0.1), 215, 20);
    EXPECT_NEAR(CrossingRate(*clip, 0.9, 1.0), 750, 40);
}

TEST(Synthesizer, SequencePlaysNotesAndRestsAtTheTempo) {
    // At 120 bpm a beat is 0.5 s, so A5 starts at 0, the rest at 0.5 s and A4 at 1 s. The gate of
    // 0.5 lets A5 sound for 0.25 s.
    auto clip = Synth(R"({"sequence": {"tempo": 120, "gate": 0.5, "instrument": {"wave": "sine"},
        "notes": [["A5", 1], ["-", 1], ["A4", 2]]}})");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 1.5f, 1e-3f); // the last note's gate ends at 1.0 + 1.0 × 0.5
    EXPECT_NEAR(CrossingRate(*clip, 0.0, 0.25), 880, 8);
    // Exact silence from the end of A5's gate through the rest.
    EXPECT_EQ(PeakAbs(*clip, 0.26, 0.99), 0.0f);
    EXPECT_NEAR(CrossingRate(*clip, 1.0, 1.5), 440, 6);
}

TEST(Synthesizer, PatternRendersAnExactSeamlessLoop) {
    // Steps last 0.125 s, so the hits fall at 0.125 s and 0.875 s of each 1 s pass and ring for
    // 0.2 s. The last hit of the second pass starts at 1.875 s and ends at 2.075 s, which puts
    // 0.075 s of it at the start of the clip.
    auto clip = Synth(R"({"pattern": {"tempo": 120, "stepsPerBeat": 4, "repeats": 2, "tracks": [
        {"instrument": {"wave": "sine", "frequency": 100, "duration": 0.2}, "hits": ".X.....x"},
        {"instrument": {"wave": "square", "frequency": 300}, "notes": ["", "C4", "", ""]}]}})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2 * 8 * 6000); // 16 steps of 1/8 s
    // The hit on the last step rings past the loop end and wraps onto its start.
    EXPECT_NEAR(PeakAbs(*clip, 0.0, 0.07), 0.7f, 0.02f);
    // Between the end of the wrapped tail at 0.075 s and step 1 at 0.125 s nothing sounds.
    EXPECT_EQ(PeakAbs(*clip, 0.08, 0.124), 0.0f);
    EXPECT_GT(PeakAbs(*clip, 0.126, 0.249), 0.9f); // accent and note on step 1
    // The accented hit has ended at 0.325 s and the next one starts at 0.875 s. The window covers
    // step 5 too, so the four-step note track must not start over within the eight steps.
    EXPECT_EQ(PeakAbs(*clip, 0.33, 0.87), 0.0f);
    // The second pass must repeat the first one.
    EXPECT_NEAR(PeakAbs(*clip, 1.126, 1.249), PeakAbs(*clip, 0.126, 0.249), 1e-6f);
}

TEST(Synthesizer, LowpassTakesTheHissOutOfNoise) {
    // Mean jump between neighbouring samples: large for white noise, whose samples vary freely,
    // and small once the high frequencies are gone.
    auto roughness = [](const AudioClip& c) {
        double d = 0;
        for (size_t i = 1; i < c.data().size(); ++i)
            d += std::fabs(c.data()[i] - c.data()[i - 1]);
        return d / c.data().size();
    };
    auto white = Synth(R"({"voices": [{"wave": "noise", "duration": 0.5}]})");
    auto dull = Synth(R"({"voices": [{"wave": "noise", "duration": 0.5, "filter": {"cutoff": 300}}]})");
    ASSERT_TRUE(white && dull);
    EXPECT_LT(roughness(*dull), roughness(*white) * 0.1);
}

TEST(Synthesizer, BadRecipesAreRefusedWithTheReason) {
    struct Case {
        const char* recipe;
        const char* reason;
    };
    // Each recipe breaks one rule and is paired with a part of the message it must log. In the
    // length case the voices last 100 s each, and only the second one's start at 100 s takes the
    // total to 200 s.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"{}", "no voices"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"voices": [{"wave": "organ"}]})", "unknown wave 'organ'"},
        {R"({"voices": [{"note": "H4"}]})", "'H4' is not a note name"},
        {R"({"voices": [{"duration": -1}]})", "'duration' is -1"},
        {R"({"voices": [{"duty": "half"}]})", "'duty' must be a number"},
        {R"({"voices": [{"duration": 100}, {"start": 100, "duration": 100}]})", "more than 120 s"},
        {R"({"sequence": {"notes": [["C4"]]}})", "[name, beats]"},
        {R"({"pattern": {"tracks": [{"hits": "x?x"}]}})", "'?' is not a step mark"},
        {R"({"voices": [{"filter": {"type": "comb"}}]})", "unknown filter type 'comb'"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps earlier errors out of the counts.
        LogCapture logs;
        EXPECT_FALSE(Synthesizer::RenderText(c.recipe, "bad")) << c.recipe;
        EXPECT_EQ(logs.Count(LogLevel::Error, c.reason), 1) << c.recipe;
        // The error must also name the recipe, and be logged once rather than again at each level
        // of parsing.
        EXPECT_EQ(logs.Count(LogLevel::Error, "Synth recipe 'bad'"), 1) << c.recipe;
    }
}

TEST(Synthesizer, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    };
    // Each semitone is a factor of 2^(1/12) from A4, so C4, nine below, is 440 × 2^(-9/12). Sharps
    // and flats of the same pitch agree, lower case is accepted, and C-1 and G9 are the ends of
    // the MIDI range.
    for (Case c : {Case{"A4", 440.0f}, Case{"C4", 261.6256f}, Case{"A#4", 466.1638f}, Case{"Bb4", 466.1638f},
                   Case{"a3", 220.0f}, Case{"C-1", 8.1758f}, Case{"G9", 12543.85f}}) {
        auto f = Synthesizer::NoteFrequency(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_NEAR(*f, c.hz, c.hz * 1e-4f) << c.name;
    }
    // A name needs a letter from A to G, then its octave; a missing octave, a second digit or a
    // wrong order is refused.
    for (const char* bad : {"", "A", "H4", "A#", "A44", "4A", "Ax4"})
        EXPECT_FALSE(Synthesizer::NoteFrequency(bad)) << bad;
}

TEST(Synthesizer, RecipeFilesLoadThroughAudioClip) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("plonkett_recipe_" + std::to_string(getpid()) + ".json");
    { std::ofstream(path) << R"({"voices": [{"wave": "triangle", "note": "E5", "duration": 0.05}]})"; }
    // The stream above was a temporary, so the file is already flushed and closed here.
    auto clip = AudioClip::Load(path.string());
    // Removed before the assertions, so that a failed load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2400);
    EXPECT_EQ(clip->name(), path.stem().string());
}
