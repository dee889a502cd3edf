// The shipped music as the game loads and plays it: each piece lasts a minute or more, loops without a
// jump at its seam, stays inside full scale through the mixer, is in stereo with its instruments placed
// across the field, and is made of sections that sound different from one another.
#include "AudioManagerFixture.h"
#include "audio/GameAudio.h"
#include "audio/SoundCheck.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"
#include "engine/platform/Resources.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

using namespace Testing;
using nlohmann::json;

namespace {

/// The clip recipe of one event of the shipped music bank.
json RecipeOf(const std::string& event) {
    const json bank = json::parse(Engine::Resources::LoadText("audio/MusicEventBank").value_or("{}"));
    for (const json& e : bank.value("events", json::array()))
        if (e.value("name", "") == event) return e.value("clip", json());
    return json();
}

/// Sum of squared differences over the common length, against the two signals' energy: 0 for the same
/// audio, about 1 for unrelated audio of equal level.
double Difference(const std::vector<float>& a, const std::vector<float>& b) {
    double diff = 0.0, energy = 0.0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        diff += (a[i] - b[i]) * (a[i] - b[i]);
        energy += a[i] * a[i] + b[i] * b[i];
    }
    return energy > 0.0 ? diff / energy : 0.0;
}

} // namespace

class MusicPiecesTest : public AudioManagerTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        audio->SetCapture(true);
        Engine::LogCapture log;
        ASSERT_NE(Plonkett::GameAudio::Build(), nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        Step(1);
    }
};

TEST_P(MusicPiecesTest, LastsAMinuteLoopsWithoutAJumpAndStaysInRange) {
    auto* ev = dynamic_cast<SingleAudioEvent*>(Audio::GetEvent(std::string("MusicEventBank/") + GetParam()));
    ASSERT_NE(ev, nullptr);
    EXPECT_TRUE(ev->deferred()) << "made when first played, not at load";
    const auto clip = ev->GetClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), 60.0f);
    EXPECT_LE(clip->length(), 100.0f) << "a piece is held in memory for the whole run";

    const std::vector<float>& d = clip->data();
    const size_t channels = static_cast<size_t>(clip->channels());
    ASSERT_EQ(channels, 2u) << "stereo";
    // Steps from one frame to the next within each channel.
    std::vector<float> steps(d.size());
    double energy = 0.0;
    float peak = 0.0f;
    for (size_t i = 0; i < d.size(); ++i) {
        steps[i] = std::fabs(d[i] - d[i < channels ? d.size() - channels + i : i - channels]);
        energy += d[i] * d[i];
        peak = std::max(peak, std::fabs(d[i]));
    }
    const float seam = std::max(steps[0], steps[1]);
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    // A click at the seam would be a step far larger than the music's own quick changes.
    EXPECT_LE(seam, steps[steps.size() * 999 / 1000]) << "the end runs into the start";
    EXPECT_LT(peak, 0.9f) << "headroom, no clipping";
    EXPECT_GT(std::sqrt(energy / d.size()), 0.04) << "audible";

    // Through the mixer, as --render-sound hears it: once through the whole piece, still in range.
    std::vector<float> stereo;
    ASSERT_TRUE(Plonkett::SoundCheck::Render(std::string("MusicEventBank/") + GetParam(), 0.0f, stereo));
    const Plonkett::SoundCheck::Levels heard = Plonkett::SoundCheck::Measure(stereo, RATE);
    EXPECT_NEAR(heard.seconds, clip->length(), 0.02f);
    EXPECT_GT(heard.peak, 0.2f);
    EXPECT_LT(heard.peak, 0.9f);
}

TEST_P(MusicPiecesTest, InstrumentsArePlacedAcrossTheField) {
    const auto clip = Engine::Synthesizer::Render(RecipeOf(GetParam()), GetParam());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->channels(), 2);
    std::vector<float> left, right;
    for (size_t i = 0; i + 1 < clip->data().size(); i += 2) {
        left.push_back(clip->data()[i]);
        right.push_back(clip->data()[i + 1]);
    }
    // The sides share the centre (bass, drums) yet differ in what is placed to one side.
    const double difference = Difference(left, right);
    EXPECT_GT(difference, 0.01) << "the two sides sound the same";
    EXPECT_LT(difference, 0.6) << "the sides have nothing in common";
}

TEST_P(MusicPiecesTest, SectionsSoundDifferentAndTheArrangementUsesSeveral) {
    const json recipe = RecipeOf(GetParam());
    ASSERT_TRUE(recipe.contains("song"));
    std::set<std::string> used;
    for (const json& entry : recipe["song"]["arrangement"])
        used.insert(entry.is_string() ? entry.get<std::string>() : entry["section"].get<std::string>());
    EXPECT_GE(used.size(), 4u);

    std::vector<std::pair<std::string, std::vector<float>>> sections;
    for (const std::string& name : used) {
        json alone = recipe;
        alone["song"]["arrangement"] = json::array({name});
        const auto clip = Engine::Synthesizer::Render(alone, name);
        ASSERT_NE(clip, nullptr) << name;
        sections.emplace_back(name, clip->data());
    }
    // A new lead line over the same backing changes a few per cent of the energy; sections that differ
    // only by a quiet hi-hat come out below 1 %. Somewhere the piece must also change its whole texture.
    double widest = 0.0;
    for (size_t i = 0; i < sections.size(); ++i)
        for (size_t j = i + 1; j < sections.size(); ++j) {
            const double difference = Difference(sections[i].second, sections[j].second);
            EXPECT_GT(difference, 0.01)
                << sections[i].first << " and " << sections[j].first << " sound alike";
            widest = std::max(widest, difference);
        }
    EXPECT_GT(widest, 0.4) << "no section contrasts with the others";
}

INSTANTIATE_TEST_SUITE_P(Shipped, MusicPiecesTest,
                         ::testing::Values("Menu", "LevelOriginal", "LevelPinball", "Level8Bit",
                                           "LevelMiniGolf", "LevelDark"));
