// The shipped audio rig: every AudioIds path resolves and renders a sensible, unclipped sound through
// the game's mixer; music loops on the Music group; the mixer has the game's parameters and snapshots.
#include "AudioManagerFixture.h"
#include "audio/AudioIds.h"
#include "audio/GameAudio.h"
#include "audio/SoundCheck.h"
#include <cmath>

using namespace Testing;
using namespace Halverd::AudioSystem;
using Plonkett::AudioIds;
using Plonkett::GameAudio;
using Plonkett::SoundCheck;

class StandardEventBankTest : public AudioManagerTest {
protected:
    void SetUp() override {
        audio->SetCapture(true);
        Engine::LogCapture log;
        rig = GameAudio::Build();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "the shipped assets load without faults";
        Step(30);
    }
    Engine::GameObject* rig = nullptr;
};

TEST_F(StandardEventBankTest, EveryAudioIdRendersANonSilentClipOfSensibleLengthAndPeak) {
    for (std::string_view id : AudioIds::All) {
        SCOPED_TRACE(std::string(id));
        AudioEvent* ev = Audio::GetEvent(id);
        ASSERT_NE(ev, nullptr);
        EXPECT_FALSE(ev->AudioSource()->loop);
        EXPECT_EQ(ev->AudioSource()->outputAudioMixerGroup->name(), "SFX");
        std::vector<float> stereo;
        ASSERT_TRUE(SoundCheck::Render(id, 0.0f, stereo));
        const SoundCheck::Levels l = SoundCheck::Measure(stereo, RATE);
        EXPECT_GT(l.seconds, 0.05f);
        EXPECT_LT(l.seconds, 3.0f);
        EXPECT_GT(l.peak, 0.2f) << "audible";
        EXPECT_LT(l.peak, 0.95f) << "headroom, no clipping";
        EXPECT_GE(l.onset, 0.0f);
        EXPECT_LT(l.onset, 0.05f) << "sounds start when asked";
        Step(30); // let minimum delays pass before the next id
    }
}

TEST_F(StandardEventBankTest, PathsIgnoreCaseAndPlay2DRefusesUnknownPathsQuietly) {
    Engine::LogCapture log;
    EXPECT_NE(AudioIds::Play2D("standardeventbank/btnclick"), nullptr);
    EXPECT_EQ(AudioIds::Play2D("StandardEventBank/NoSuchSound"), nullptr);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(StandardEventBankTest, RepeatedPuckHitsAreThinnedByTheirLimitGroup) {
    int played = 0;
    // Sixty requests in one second, alternating kinds: the shared group keeps them apart.
    for (int i = 0; i < 60; ++i) {
        played += AudioIds::Play2D(i % 2 ? AudioIds::PuckHitDrum : AudioIds::PuckHitStandard) != nullptr;
        EXPECT_LE(Audio::System()->FindLimitGroup("PuckHits")->PlayCount, 4.0f);
        Step(1);
    }
    EXPECT_GT(played, 10);
    EXPECT_LT(played, 60);
}

TEST_F(StandardEventBankTest, MusicLoopsOnTheMusicGroupThroughAnEmitter) {
    for (const char* track :
         {"Menu", "LevelOriginal", "LevelPinball", "Level8Bit", "LevelMiniGolf", "LevelDark"}) {
        SCOPED_TRACE(track);
        const std::string path = std::string("MusicEventBank/") + track;
        AudioEvent* ev = Audio::GetEvent(path);
        ASSERT_NE(ev, nullptr);
        EXPECT_EQ(ev->AudioSource()->outputAudioMixerGroup->name(), "Music");
        Engine::GameObject* object = Engine::GameObject::Create(track);
        auto* emitter = GameAudio::AddMusicEmitter(object, path);
        Step(2);
        ASSERT_TRUE(emitter->Source()->clip);
        EXPECT_GT(emitter->Source()->clip->length(), 4.0f);
        EXPECT_TRUE(emitter->Source()->isPlaying());
        EXPECT_TRUE(emitter->Source()->loop);
        // A seamless loop: the end runs into the start without a jump.
        const auto& data = emitter->Source()->clip->data();
        EXPECT_LT(std::fabs(data.back() - data.front()), 0.1f);
        Engine::GameObject::DestroyImmediate(object);
    }
    // Obstacle loops come and go with their obstacle; each is short enough for its event to keep, so it
    // is made once, not on every appearance.
    for (const char* loop : {"ObstacleEventBank/WindLoop", "ObstacleEventBank/TurretSpin"}) {
        AudioEvent* ev = Audio::GetEvent(loop);
        EXPECT_TRUE(ev->AudioSource()->loop) << loop;
        const std::weak_ptr<Engine::AudioClip> made = ev->GetClip();
        EXPECT_FALSE(made.expired()) << loop;
        EXPECT_EQ(ev->GetClip(), made.lock()) << loop;
    }
}

TEST_F(StandardEventBankTest, MixerExposesVolumesAndDucksMusicInItsSnapshots) {
    GameAudio* game = GameAudio::Instance();
    ASSERT_NE(game, nullptr);
    float music = 1.0f, sfx = 1.0f;
    ASSERT_TRUE(game->Mixer()->GetFloat("MusicVolume", music));
    ASSERT_TRUE(game->Mixer()->GetFloat("SFXVolume", sfx));
    EXPECT_EQ(music, 0.0f);
    Engine::AudioMixerGroup* group = game->Mixer()->FindGroup("Music");
    auto duck = [&] { return game->Mixer()->EffectiveValue(group, Engine::AudioMixerParameter::Volume); };
    ASSERT_TRUE(game->TransitionTo("MusicTransition", 0.2f));
    Step(20);
    EXPECT_LT(duck(), -6.0f);
    ASSERT_TRUE(game->TransitionTo("MusicGameOver", 0.0f));
    Step(1);
    EXPECT_LT(game->Mixer()->EffectiveValue(group, Engine::AudioMixerParameter::Lowpass), 2000.0f)
        << "muffled";
    ASSERT_TRUE(game->TransitionTo("Normal", 0.0f));
    Step(1);
    EXPECT_EQ(duck(), 0.0f);
}

// The player's volume sits on a parent group and the snapshots duck the music group beneath it, so a
// volume set from code does not switch the ducking off.
TEST_F(StandardEventBankTest, GameOverMusicIsQuieterThanNormalAtEveryPlayerVolume) {
    GameAudio* game = GameAudio::Instance();
    Engine::AudioSource* source = MakeSource(ConstantClip(RATE * 4, 0.5f), "MusicProbe");
    source->outputAudioMixerGroup = game->Mixer()->FindGroup("Music");
    source->loop = true;
    source->Play();
    auto level = [&](const char* snapshot) {
        game->TransitionTo(snapshot, 0.0f);
        Step(3);
        const std::vector<float> out = Render(4800);
        double sum = 0.0;
        for (size_t i = out.size() / 2; i < out.size(); ++i)
            sum += out[i] * out[i];
        return std::sqrt(sum / static_cast<double>(out.size() / 2));
    };
    double louder = 1e9;
    for (float volume : {1.0f, 0.5f, 0.1f, 0.01f}) {
        game->Mixer()->SetFloat("MusicVolume", 20.0f * std::log10(volume));
        const double normal = level("Normal"), over = level("MusicGameOver");
        EXPECT_GT(normal, 0.0) << volume;
        EXPECT_LT(normal, louder) << "the player's volume still acts: " << volume;
        louder = normal;
        EXPECT_LT(over, normal * 0.6) << "ducked by its -8 dB at volume " << volume;
    }
}
