// Mixer groups, exposed parameters and snapshot transitions, checked on values and on rendered samples.
#include "engine/audio/AudioMixer.h"
#include "AudioTestSupport.h"

using namespace Engine;
using namespace Testing;

// Fixture with two groups under the master and two snapshots. Normal keeps the defaults, 0 dB and
// a 22000 Hz lowpass; the quiet one changes both volumes but leaves the lowpass alone, which the
// blending test relies on.
class AudioMixerTest : public AudioTest {
protected:
    AudioMixerTest() {
        mixer = AudioMixer::Create("Main");
        music = mixer->AddGroup("Music");
        sfx = mixer->AddGroup("SFX");
        mixer->ExposeParameter("MusicVolume", music, AudioMixerParameter::Volume);
        mixer->ExposeParameter("SFXVolume", sfx, AudioMixerParameter::Volume);
        mixer->ExposeParameter("MusicLowpass", music, AudioMixerParameter::Lowpass);
        // A new mixer already has a snapshot called "Snapshot"; it is renamed here, and the tests
        // look it up under the new name.
        normal = mixer->FindSnapshot("Snapshot");
        normal->SetName("Normal");
        quiet = mixer->AddSnapshot("MusicGameOver");
        quiet->SetFloat("MusicVolume", -40.0f);
        quiet->SetFloat("SFXVolume", -10.0f);
    }
    /// Level of a constant 1.0 clip played into the group, after the gain ramp settled.
    float LevelThrough(AudioMixerGroup* group) {
        AudioSource* s = MakeSource(ConstantClip(RATE));
        s->outputAudioMixerGroup = group;
        s->Play();
        auto out = Render(2 * MixerCore::BLOCK_FRAMES);
        // Destroyed at once, or this source would still sound in the next measurement and add to
        // its level.
        GameObject::DestroyImmediate(s->gameObject());
        // Samples are interleaved in stereo, so the second to last value is the left channel of
        // the final frame.
        return out[out.size() - 2];
    }
    float Get(const char* name) {
        // An unlikely start value, so that a read which writes nothing also fails the caller's
        // comparison.
        float v = 12345.0f;
        EXPECT_TRUE(mixer->GetFloat(name, v));
        return v;
    }
    std::shared_ptr<AudioMixer> mixer;
    // This and the pointers below belong to the mixer; nothing here frees them.
    AudioMixerGroup* music;
    AudioMixerGroup* sfx;
    AudioMixerSnapshot* normal;
    AudioMixerSnapshot* quiet;
};

TEST_F(AudioMixerTest, GroupAtMinusSixDecibelsHalvesTheAmplitude) {
    EXPECT_NEAR(LevelThrough(sfx), 1.0f, 1e-5f);
    // Decibels become a factor of 10^(dB / 20), and 10^(-6.0206 / 20) is 0.5.
    ASSERT_TRUE(mixer->SetFloat("SFXVolume", -6.0206f));
    EXPECT_NEAR(LevelThrough(sfx), 0.5f, 1e-4f);
    EXPECT_NEAR(LevelThrough(music), 1.0f, 1e-5f);
}

TEST_F(AudioMixerTest, GroupGainsMultiplyDownTheTree) {
    AudioMixerGroup* drums = mixer->AddGroup("Drums", music);
    mixer->ExposeParameter("DrumsVolume", drums, AudioMixerParameter::Volume);
    mixer->ExposeParameter("MasterVolume", mixer->master(), AudioMixerParameter::Volume);
    mixer->SetFloat("MusicVolume", -6.0206f);
    mixer->SetFloat("DrumsVolume", -6.0206f);
    mixer->SetFloat("MasterVolume", -6.0206f);
    // Drums passes through three halved gains, 0.5 * 0.5 * 0.5 = 0.125, while SFX is lowered only
    // by the master.
    EXPECT_NEAR(LevelThrough(drums), 0.125f, 1e-4f);
    EXPECT_NEAR(LevelThrough(sfx), 0.5f, 1e-4f);
    ASSERT_EQ(mixer->FindMatchingGroups("Music/Drums").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Music/Drums").front(), drums);
    // A search matches whole group names along the path, with or without the leading Master, but
    // not part of a name.
    EXPECT_TRUE(mixer->FindMatchingGroups("usic").empty());
}

TEST_F(AudioMixerTest, UnknownParameterIsRefused) {
    float v = 3.0f;
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", -3.0f));
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", v));
    // A refused read must leave the caller's variable as it was.
    EXPECT_EQ(v, 3.0f);
}

TEST_F(AudioMixerTest, SnapshotTransitionMovesLinearlyInDecibelsOverItsTime) {
    EXPECT_FLOAT_EQ(Get("MusicVolume"), 0.0f);
    mixer->FindSnapshot("MusicGameOver")->TransitionTo(1.0f);
    Step(30); // 0.5 s at 60 frames per second
    // Halfway from 0 to -40 dB is -20, and from 0 to -10 dB is -5. The music level is then 10^(-20
    // / 20) = 0.1, where a fade linear in amplitude would give about 0.5.
    EXPECT_NEAR(Get("MusicVolume"), -20.0f, 0.01f);
    EXPECT_NEAR(Get("SFXVolume"), -5.0f, 0.01f);
    EXPECT_NEAR(LevelThrough(music), 0.1f, 1e-3f);
    Step(30);
    EXPECT_NEAR(Get("MusicVolume"), -40.0f, 0.01f);
    // Steps past the end of the transition, to show that the value stays on its target.
    Step(30);
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -40.0f);
    EXPECT_NEAR(LevelThrough(music), 0.01f, 1e-4f);
    // Back to normal from where it stands, immediately with a zero time.
    mixer->FindSnapshot("Normal")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Get("MusicVolume"), 0.0f);
}

TEST_F(AudioMixerTest, TransitionsRunInRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    quiet->TransitionTo(1.0f);
    Step(60);
    EXPECT_NEAR(Get("MusicVolume"), -40.0f, 0.01f);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioMixerTest, WeightedTransitionBlendsTowardsTheWeightedMean) {
    AudioMixerSnapshot* muffled = mixer->AddSnapshot("Muffled");
    muffled->SetFloat("MusicLowpass", 1000.0f);
    // The volume target is (1 * 0 + 3 * -40) / 4 = -30 dB.
    mixer->TransitionToSnapshots({normal, quiet, muffled}, {1.0f, 3.0f, 0.0f}, 0.5f);
    Step(30);
    EXPECT_NEAR(Get("MusicVolume"), -30.0f, 0.01f);
    EXPECT_NEAR(Get("MusicLowpass"), 22000.0f, 0.5f); // weight 0 does not count
    // Equal weights give (-40 + 0) / 2 = -20 dB and (22000 + 1000) / 2 = 11500 Hz, since each
    // snapshot supplies its default for what it doesn't set.
    mixer->TransitionToSnapshots({quiet, muffled}, {1.0f, 1.0f}, 0.0f);
    EXPECT_NEAR(Get("MusicVolume"), -20.0f, 0.01f);
    EXPECT_NEAR(Get("MusicLowpass"), 11500.0f, 0.5f);
    mixer->TransitionToSnapshots({quiet}, {0.0f}, 0.0f); // no positive weight: unchanged
    EXPECT_NEAR(Get("MusicVolume"), -20.0f, 0.01f);
}

TEST_F(AudioMixerTest, ParameterSetByCodeWinsOverSnapshotsUntilCleared) {
    mixer->SetFloat("MusicVolume", -6.0f);
    quiet->TransitionTo(0.5f);
    // 40 frames are about 0.67 s, past the end of the 0.5 s transition.
    Step(40);
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -6.0f);
    EXPECT_NEAR(Get("SFXVolume"), -10.0f, 0.01f);
    EXPECT_NEAR(LevelThrough(music), AudioMixer::DecibelsToLinear(-6.0f), 1e-4f);
    // The transition went on beneath the override, so clearing it uncovers the snapshot's -40 dB
    // rather than the old 0 dB.
    mixer->ClearFloat("MusicVolume");
    EXPECT_NEAR(Get("MusicVolume"), -40.0f, 0.01f);
}

TEST_F(AudioMixerTest, LowpassAttenuatesHighFrequenciesOnly) {
    mixer->SetFloat("MusicLowpass", 500.0f);
    auto level = [&](float hz) {
        AudioSource* s = MakeSource(SineClip(hz, 0.5f));
        s->outputAudioMixerGroup = music;
        s->Play();
        auto out = Render(RATE / 4);
        GameObject::DestroyImmediate(s->gameObject());
        return Rms(out, 0, RATE / 20);
    };
    // A full sine has an RMS of 1 / sqrt(2), about 0.707, so 100 Hz passes unchanged. 8000 Hz is
    // 16 times the cutoff; a first-order filter would still leave about 0.044, so the bound asks
    // for a steeper one.
    EXPECT_NEAR(level(100.0f), 0.707f, 0.02f);
    EXPECT_LT(level(8000.0f), 0.01f);
}

TEST_F(AudioMixerTest, SourceOfADestroyedMixerPlaysStraightToTheOutput) {
    AudioSource* s = MakeSource(ConstantClip(RATE));
    s->outputAudioMixerGroup = music;
    // Drops the fixture's mixer while the source still has its group assigned. From here on music
    // must not be dereferenced.
    mixer.reset();
    s->Play();
    // Index 2 * 50 is the left sample of frame 50; the clip's constant 1.0 has to arrive there
    // unscaled.
    EXPECT_NEAR(Render(100)[2 * 50], 1.0f, 1e-5f);
}

// Uses no audio fixture: parameters can be set and read on the mixer object alone.
TEST(AudioMixerWithoutRuntime, KeepsItsParameters) {
    auto mixer = AudioMixer::Create("Loose");
    auto* g = mixer->AddGroup("SFX");
    mixer->ExposeParameter("SFXVolume", g, AudioMixerParameter::Volume);
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", -3.0f));
    float v = 0;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", v));
    EXPECT_EQ(v, -3.0f);
    EXPECT_EQ(g->busIndex(), 0);
}
