// Volumes: stored gains read at start, the mapping to dB on a real mixer's exposed parameters, the
// temporary mute, storing at loss of focus, and duplicates removing themselves.
#include "persistence/Settings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/StatsFixture.h"
#include "support/CommittedPrefs.h"
#include <cmath>
#include <limits>

using Plonkett::Core::Settings;

namespace {

// Sets volumes on a Settings component and reads the result back as decibels from a real mixer.
// Started() creates the component, gives it the mixer and steps a frame, so stored values must be
// in PlayerPrefs before it is called. Gains run from a small floor up to 1 and are turned into dB
// on the way to the mixer, while the temporary mute changes the mixer alone. Loss of focus writes
// the gains to the store and calls the static language hook.
class SettingsTest : public Testing::StatsTest {
protected:
    // The mixer is already there, since its member initialiser runs before this body. The exposed
    // names are the ones Db() looks up in the tests.
    SettingsTest() {
        mixer->ExposeParameter("MusicVolume", mixer->AddGroup("Music"), Engine::AudioMixerParameter::Volume);
        mixer->ExposeParameter("SFXVolume", mixer->AddGroup("SFX"), Engine::AudioMixerParameter::Volume);
    }
    // The hook is static and a test points it at a lambda that refers to a local counter, so it
    // must be cleared before another test can trigger it.
    ~SettingsTest() override { Settings::StoreLanguage = nullptr; }
    Settings* Started() {
        auto* s = Engine::GameObject::Create("Settings")->AddComponent<Settings>();
        // The mixer is assigned before the step, so that it is in place when the component starts
        // and applies its volumes.
        s->m_MainAudioMixer = mixer;
        Step();
        return s;
    }
    float Db(const char* name) const {
        // Starting from NaN makes the numeric checks fail too if the parameter is not found,
        // because NaN is near to nothing.
        float v = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
        return v;
    }
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("Main");
};

TEST_F(SettingsTest, StartReadsStoredVolumesOntoTheMixer) {
    Engine::PlayerPrefs::SetFloat("volume_music", 0.25f);
    Engine::LogCapture log;
    Settings* s = Started();
    EXPECT_EQ(Settings::Instance(), s);
    EXPECT_FLOAT_EQ(s->VolumeMusic(), 0.25f);
    EXPECT_FLOAT_EQ(s->VolumeSFX(), 0.5f) << "default when never stored";
    // The mapping is 20 * log10(gain): 0.25 gives about -12.041 dB and the default 0.5 gives about
    // -6.0206 dB.
    EXPECT_NEAR(Db("MusicVolume"), -12.041f, 0.001f);
    EXPECT_NEAR(Db("SFXVolume"), -6.0206f, 0.001f);
    EXPECT_TRUE(log.Contains("Quaxo VolumeMusic 0.25"));
}

TEST_F(SettingsTest, VolumesInDecibels) {
    Settings* s = Started();
    struct Case {
        float value;
        float stored;
        float db;
    };
    // Gains are held between 0.000001 and 1. The floor keeps the logarithm finite: 20 *
    // log10(0.000001) is -120 dB, where 0 would give minus infinity. NaN also ends at the floor,
    // which needs care because comparisons with NaN are false.
    const Case cases[] = {{1.0f, 1.0f, 0.0f},
                          {0.5f, 0.5f, -6.0206f},
                          {0.1f, 0.1f, -20.0f},
                          {0.0f, 0.000001f, -120.0f},
                          {-3.0f, 0.000001f, -120.0f},
                          {7.0f, 1.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.000001f, -120.0f}};
    for (const Case& c : cases) {
        s->SetVolumeMusic(c.value);
        s->SetVolumeSFX(c.value);
        EXPECT_FLOAT_EQ(s->VolumeMusic(), c.stored) << c.value;
        EXPECT_FLOAT_EQ(s->VolumeSFX(), c.stored) << c.value;
        EXPECT_NEAR(Db("MusicVolume"), c.db, 0.001f) << c.value;
        EXPECT_NEAR(Db("SFXVolume"), c.db, 0.001f) << c.value;
    }
}

TEST_F(SettingsTest, TempMuteSilencesAndRestoresWithoutChangingTheVolumes) {
    Settings* s = Started();
    s->SetVolumeMusic(0.0f);
    s->SetVolumeSFX(0.8f);
    Engine::LogCapture log;
    s->SetTempMute(true);
    // Muting puts a fixed -100 dB on both parameters, whatever the gains are. Music set to 0 sits
    // at -120 dB, so unmuting takes it further down, while effects return to 20 * log10(0.8),
    // about -1.9382 dB.
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -100.0f);
    EXPECT_FLOAT_EQ(Db("SFXVolume"), -100.0f);
    EXPECT_TRUE(log.Contains("Quaxo SetTempMute True -100"));
    s->SetTempMute(false);
    EXPECT_NEAR(Db("MusicVolume"), -120.0f, 0.001f);
    EXPECT_NEAR(Db("SFXVolume"), -1.9382f, 0.001f);
    EXPECT_FLOAT_EQ(s->VolumeMusic(), 0.000001f);
    EXPECT_FLOAT_EQ(s->VolumeSFX(), 0.8f);
}

TEST_F(SettingsTest, LossOfFocusStoresAndFlushesTheVolumesAndLanguage) {
    int languageStores = 0;
    Settings::StoreLanguage = [&] { ++languageStores; };
    Settings* s = Started();
    s->SetVolumeMusic(0.75f);
    s->SetVolumeSFX(0.125f);
    // The reader is created before anything is stored and still sees the later values, so it can
    // be asked repeatedly.
    const Testing::CommittedPrefs disk(prefs.prefsPath());
    runtime.SendApplicationFocus(true);
    // Gaining focus must store nothing; without this check, saving at either change would pass.
    EXPECT_FALSE(disk.Get("volume_music"));
    EXPECT_EQ(languageStores, 0);
    runtime.SendApplicationFocus(false);
    ASSERT_TRUE(disk.Get("volume_music"));
    EXPECT_FLOAT_EQ(std::stof(*disk.Get("volume_music")), 0.75f);
    EXPECT_FLOAT_EQ(std::stof(*disk.Get("volume_sfx")), 0.125f);
    EXPECT_EQ(languageStores, 1);
}

TEST_F(SettingsTest, SecondCopyRemovesItselfSilently) {
    Engine::LogCapture log;
    Settings* first = Started();
    Engine::Ref<Settings> second(Engine::GameObject::Create("Again")->AddComponent<Settings>());
    Step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(Settings::Instance(), first);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

} // namespace
