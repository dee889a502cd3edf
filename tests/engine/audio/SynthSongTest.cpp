// Songs: sections of named patterns placed by an arrangement with repeats, transposition and mutes;
// note marks with holds, chords and bar lines; swing; instruments made like others and placed between
// the loudspeakers; and the errors for songs that name what is not there or would last or hold absurdly
// much.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"
#include "engine/base/Log.h"
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using nlohmann::json;

namespace {
constexpr int RATE = 8000;

/// A song at 60 bpm, one step per beat, so that step n sounds from n seconds on.
json Song(json patterns, json sections, json arrangement) {
    return {{"sampleRate", RATE},
            {"song",
             {{"tempo", 60},
              {"stepsPerBeat", 1},
              {"instruments",
               {{"tone", {{"wave", "sine"}, {"gain", 0.3}}},
                {"click", {{"wave", "square"}, {"frequency", 50}, {"gain", 0.1}, {"duration", 0.05}}}}},
              {"patterns", patterns},
              {"sections", sections},
              {"arrangement", arrangement}}}};
}

double CrossingRate(const AudioClip& c, double from, double to) {
    const auto& d = c.data();
    int n = 0;
    for (auto i = static_cast<size_t>(from * RATE) + 1; i < static_cast<size_t>(to * RATE) && i < d.size();
         ++i)
        n += d[i - 1] < 0 && d[i] >= 0;
    return n / (to - from);
}

float Peak(const AudioClip& c, double from, double to) {
    float p = 0;
    for (auto i = static_cast<size_t>(from * RATE); i < static_cast<size_t>(to * RATE); ++i)
        p = std::max(p, std::fabs(c.data()[i]));
    return p;
}
} // namespace

TEST(SynthSong, ArrangementPlaysSectionsInOrderWithRepeatsTranspositionAndMutes) {
    const json recipe =
        Song({{"low", {{"instrument", "tone"}, {"notes", "A3 | ~"}}},
              {"beat", {{"instrument", "click"}, {"hits", "x"}}}},
             {{"A", {"low", "beat"}},
              {"B", {{"patterns", {{{"pattern", "low"}, {"transpose", 12}}}}, {"steps", 4}}}},
             {"A", {{"section", "A"}, {"repeats", 2}, {"transpose", 7}, {"mute", {"click"}}}, "B"});
    auto clip = Synthesizer::Render(recipe, "song");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), (2 + 2 * 2 + 4) * RATE) << "A, A twice, then B of 4 steps";
    // A: the held A3 (220 Hz) under a hit on each step, which repeats to fill the section.
    EXPECT_NEAR(CrossingRate(*clip, 0.1, 0.9), 220, 3);
    EXPECT_GT(Peak(*clip, 1.0, 1.05), 0.33f) << "the beat sounds on step 2 too";
    // A a fifth up without its beat: a clean 329.6 Hz tone, twice.
    for (double at : {2.0, 4.0}) {
        EXPECT_NEAR(CrossingRate(*clip, at + 0.1, at + 1.9), 329.6, 3) << at;
        EXPECT_LT(Peak(*clip, at + 0.1, at + 1.9), 0.301f) << "muted by its instrument's name";
    }
    // B: the pattern an octave up, played twice to fill the section's four steps.
    EXPECT_NEAR(CrossingRate(*clip, 6.1, 7.9), 440, 3);
    EXPECT_NEAR(CrossingRate(*clip, 8.1, 9.9), 440, 3);
}

TEST(SynthSong, MarksHoldChordSwingAndSpanSeveralSteps) {
    json recipe =
        Song({{"p", {{"instrument", "tone"}, {"gate", 0.5}, {"notes", "C4+E4+G4 ~ . A4 | . . . ."}}},
              {"h", {{"instrument", "click"}, {"hits", ".x.."}}},
              {"pad", {{"instrument", "tone"}, {"stepsPerMark", 4}, {"notes", "A3 ~ C5"}}}},
             {{"A", {"p"}}, {"H", {"h"}}, {"P", {"pad"}}}, {"A", "H", "P"});
    recipe["song"]["swing"] = 0.5;
    auto clip = Synthesizer::Render(recipe, "marks");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), (8 + 4 + 12) * RATE);
    EXPECT_GT(Peak(*clip, 0.0, 1.5), 0.6f) << "three notes sound together";
    EXPECT_GT(Peak(*clip, 1.3, 1.45), 0.6f) << "held for 1 + 0.5 steps";
    EXPECT_EQ(Peak(*clip, 1.55, 3.5), 0.0f) << "the rest, and A4 on odd step 3 starts half a step late";
    EXPECT_NEAR(CrossingRate(*clip, 3.55, 3.95), 440, 8);
    EXPECT_EQ(Peak(*clip, 8.0, 9.49), 0.0f);
    EXPECT_GT(Peak(*clip, 9.5, 9.55), 0.05f) << "the hit on odd step 9 swings too";
    // Marks of four steps each: A3 held over two of them, then C5.
    EXPECT_NEAR(CrossingRate(*clip, 12.5, 19.5), 220, 3);
    EXPECT_NEAR(CrossingRate(*clip, 20.5, 23.5), 523.3, 4);
}

TEST(SynthSong, APartCanPlayItsPatternOnAnotherInstrumentLaterAndLower) {
    json recipe = Song(
        {{"p", {{"instrument", "tone"}, {"gate", 0.9}, {"notes", {"A4", ". . ."}}}}},
        {{"A", {"p", {{"pattern", "p"}, {"instrument", "low"}, {"delay", 2}, {"transpose", -12}}}}}, {"A"});
    recipe["song"]["instruments"]["low"] = {{"wave", "triangle"}, {"gain", 0.2}};
    auto clip = Synthesizer::Render(recipe, "parts");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 4 * RATE) << "a list of marks reads as one line";
    EXPECT_NEAR(CrossingRate(*clip, 0.05, 0.85), 440, 3);
    EXPECT_EQ(Peak(*clip, 0.95, 1.95), 0.0f);
    EXPECT_NEAR(CrossingRate(*clip, 2.05, 2.85), 220, 3);
    EXPECT_NEAR(Peak(*clip, 2.05, 2.85), 0.2f, 0.01f) << "the other instrument's own level";
}

TEST(SynthSong, InstrumentsCanBeMadeLikeOthers) {
    json recipe = Song({{"p", {{"instrument", "soft"}, {"notes", "A4"}}}}, {{"A", {"p"}}}, {"A"});
    recipe["song"]["instruments"]["loud"] = {
        {"like", "tone"}, {"envelope", {{"attack", 0.5}}}, {"gain", 0.5}};
    recipe["song"]["instruments"]["soft"] = {{"like", "loud"}, {"gain", 0.25}};
    auto clip = Synthesizer::Render(recipe, "like");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(Peak(*clip, 0.6, 1.0), 0.25f, 0.01f) << "its own gain";
    EXPECT_LT(Peak(*clip, 0.0, 0.1), 0.06f) << "its base's attack";
    EXPECT_NEAR(CrossingRate(*clip, 0.5, 1.0), 440, 4) << "a sine, from the first";
}

TEST(SynthSong, BadSongsAreRefusedWithTheReasonBeforeTheyCostMemory) {
    const json ok = Song({{"p", {{"instrument", "tone"}, {"notes", "A4 . . ."}}}}, {{"A", {"p"}}}, {"A"});
    struct Case {
        const char* patch; // merged into the song object
        const char* reason;
    };
    const Case cases[] = {
        {R"({"arrangement": []})", "needs an 'arrangement'"},
        {R"({"arrangement": ["A", "Z"]})", "unknown section 'Z'"},
        {R"({"sections": {"A": ["q"]}})", "unknown pattern 'q'"},
        {R"({"sections": {"A": []}})", "section 'A' needs a list of patterns"},
        {R"({"sections": {"A": [{"pattern": "p", "instrument": "harp"}]}})",
         "plays on unknown instrument \"harp\""},
        {R"({"sections": {"A": {"patterns": ["p"], "steps": 2}}})", "shorter than its patterns"},
        {R"({"patterns": {"p": {"instrument": "organ", "notes": "A4"}}})", "unknown instrument 'organ'"},
        {R"({"patterns": {"p": {"instrument": "tone", "notes": "~ A4"}}})", "'~' on step 1 holds no note"},
        {R"({"patterns": {"p": {"instrument": "tone", "notes": "A4+H4"}}})", "'H4' is not a note name"},
        {R"({"patterns": {"p": {"instrument": "tone", "hits": ""}}})", "pattern 'p' has no steps"},
        {R"({"instruments": {"tone": {"like": "tone"}}})", "is like itself"},
        {R"({"arrangement": [{"section": "A", "mute": ["lead"]}]})",
         "mutes \"lead\", which it does not play"},
        {R"({"arrangement": [{"section": "A", "repeat": 2}]})", "unknown setting 'repeat'"},
        {R"({"arrangement": [{"section": "A", "repeats": 100000}]})", "'repeats' is 100000"},
        {R"({"arrangement": [{"section": "A", "transpose": 0.5}]})", "'transpose' must be a whole number"},
        // 4096-step sections at 1000 bpm, 64 steps a beat, replayed: long, but not a gigabyte of notes.
        {R"({"tempo": 1000, "stepsPerBeat": 64, "patterns": {"p": {"instrument": "tone", "hits": "x", "steps": 1}},
             "sections": {"A": {"patterns": ["p", "p", "p", "p"], "steps": 4096}},
             "arrangement": [{"section": "A", "repeats": 28}]})",
         "more than 200000 notes"},
        {R"({"sections": {"A": {"patterns": ["p"], "steps": 16384}}, "arrangement": [{"section": "A", "repeats": 256}]})",
         "more than 120 s"},
    };
    for (const Case& c : cases) {
        json recipe = ok;
        recipe["song"].merge_patch(json::parse(c.patch));
        LogCapture logs;
        EXPECT_FALSE(Synthesizer::Check(recipe, "bad")) << c.patch;
        EXPECT_FALSE(Synthesizer::Render(recipe, "bad")) << c.patch;
        EXPECT_EQ(logs.Count(LogLevel::Error, c.reason), 2) << c.patch;
    }
    json both = ok;
    both["pattern"] = {{"tracks", {{{"hits", "x"}}}}};
    LogCapture logs;
    EXPECT_FALSE(Synthesizer::Check(both, "both"));
    EXPECT_EQ(logs.Count(LogLevel::Error, "both a 'pattern' and a 'song'"), 1);
    EXPECT_TRUE(Synthesizer::Check(ok, "ok"));
}

TEST(SynthSong, LongPiecesAreFilledInPartsThatJoinExactlyAndWrapTheirTailsOntoTheStart) {
    // 12 s at 24 kHz is filled in two parts that meet at 6 s; the same note at 1 s and across the join
    // at 5 s must come out alike, and the last note rings over the seam onto the start.
    json recipe = Song({{"p", {{"instrument", "tone"}, {"notes", ". A4 ~ . . A4 ~ . . . . A4"}}}},
                       {{"A", {"p"}}}, {"A"});
    recipe["song"]["instruments"]["tone"]["envelope"] = {{"release", 0.5}};
    recipe["sampleRate"] = 24000;
    auto clip = Synthesizer::Render(recipe, "parts");
    ASSERT_TRUE(clip);
    const auto& d = clip->data();
    ASSERT_EQ(d.size(), 12u * 24000u);
    for (size_t i = 0; i < 2u * 24000u + 12000u; ++i)
        ASSERT_EQ(d[24000 + i], d[5 * 24000 + i]) << "frame " << i << " of the note";
    EXPECT_GT(std::fabs(d[100]) + std::fabs(d[200]), 0.02f) << "the release sounds at the start";
    EXPECT_LT(std::fabs(d.front() - d.back()), 0.04f) << "no jump at the seam";
    EXPECT_EQ(Synthesizer::Render(recipe, "again")->data(), d);
}

// An instrument's pan places it: the clip turns stereo, the centre keeps the mono level on both sides
// and a side gives up only the other side's share; a song with nothing panned stays mono.
TEST(SynthSong, PannedInstrumentsMakeAStereoClipWithEachPartInItsPlace) {
    const json patterns = {{"low", {{"instrument", "tone"}, {"notes", "C3 ~ . ."}}},
                           {"high", {{"instrument", "tone2"}, {"notes", ". . C5 ~"}}}};
    const json sections = {{"A", {"low", "high"}}};
    json mono = Song(patterns, sections, {"A"});
    mono["song"]["instruments"]["tone2"] = {{"like", "tone"}};
    const auto flat = Synthesizer::Render(mono, "mono");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->channels(), 1);
    struct Case {
        float lowPan, highPan;
    };
    for (const Case c : {Case{-1.0f, 0.5f}, Case{0.0f, -0.25f}, Case{0.6f, 1.0f}}) {
        json placed = mono;
        placed["song"]["instruments"]["tone"]["pan"] = c.lowPan;
        placed["song"]["instruments"]["tone2"]["pan"] = c.highPan;
        const auto clip = Synthesizer::Render(placed, "placed");
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->channels(), 2);
        ASSERT_EQ(clip->data().size(), flat->data().size() * 2);
        // The low note sounds for the first two seconds, the high one for the next two.
        for (size_t i = 0; i < flat->data().size(); i += 97) {
            const float pan = i < static_cast<size_t>(2 * RATE) ? c.lowPan : c.highPan;
            EXPECT_NEAR(clip->data()[2 * i], flat->data()[i] * std::min(1.0f, 1.0f - pan), 1e-5f) << i;
            EXPECT_NEAR(clip->data()[2 * i + 1], flat->data()[i] * std::min(1.0f, 1.0f + pan), 1e-5f) << i;
        }
    }
    json wrong = mono;
    wrong["song"]["instruments"]["tone"]["pan"] = 1.5;
    LogCapture log;
    EXPECT_EQ(Synthesizer::Render(wrong, "wrong"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
