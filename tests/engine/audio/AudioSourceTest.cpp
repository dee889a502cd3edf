// Sources rendered through the real mixer on the offline backend: level, pitch, scheduling, looping,
// stopping, panning and distance.
#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"

using namespace Engine;
using namespace Testing;

// Plays short synthetic clips through sources and measures the rendered samples. Constant clips
// turn timing into counting, as the number of non-zero frames is the time a voice sounded, while
// known amplitudes turn gain and panning into plain comparisons. Render moves the mixer without
// running a frame, so tests call Step where the game side has to notice an end, a move or a
// released clip. Loops over cases destroy their source before the next one, or its sound would mix
// into the following measurement.
class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, SineAtFullVolumeRendersItsRmsOnBothChannels) {
    AudioSource* s = MakeSource(SineClip(440.0f, 1.0f));
    s->Play();
    // Half a second holds 220 whole cycles of 440 Hz, so the RMS is that of a full sine, 0.7071,
    // wherever the phase starts. The quarter second measured later holds 110.
    auto out = Render(RATE / 2);
    EXPECT_NEAR(Rms(out, 0), 1.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(Rms(out, 1), 1.0f / std::sqrt(2.0f), 1e-3f);
    s->volume = 0.25f;
    Render(MixerCore::BLOCK_FRAMES); // the change ramps in over one block
    EXPECT_NEAR(Rms(Render(RATE / 4), 0), 0.25f / std::sqrt(2.0f), 1e-3f);
}

TEST_F(AudioSourceTest, PitchScalesTheDuration) {
    struct Case {
        float pitch;
        long frames;
    };
    // The expected length is 4800 / pitch, so 1.5 gives 3200. The longest, 9600, still fits the
    // 12000 frames rendered.
    for (Case c : {Case{1.0f, 4800}, Case{2.0f, 2400}, Case{0.5f, 9600}, Case{1.5f, 3200}}) {
        AudioSource* s = MakeSource(ConstantClip(4800));
        s->pitch = c.pitch;
        s->Play();
        auto out = Render(12000);
        // Interpolation may reach into the last frame's fade by one output frame.
        EXPECT_NEAR(CountNonZero(out), c.frames, 1) << "pitch " << c.pitch;
        Step(); // notices the end
        EXPECT_FALSE(s->isPlaying());
        GameObject::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioSourceTest, ClipAtAnotherRateIsResampledToTheOutputRate) {
    // 2400 frames at 24000 per second last 0.1 s, which is 4800 frames of output.
    auto clip = AudioClip::Create("half", std::vector<float>(2400, 1.0f), 1, RATE / 2);
    MakeSource(clip)->Play();
    EXPECT_NEAR(CountNonZero(Render(8000)), 4800, 1);
}

TEST_F(AudioSourceTest, ScheduledStartLandsOnTheExactSample) {
    // Offsets inside the first block, across block boundaries, after the clock has moved on.
    for (int lead : {0, 1, 255, 256, 257, 590, 3001}) {
        for (int advanced : {0, 1000}) {
            Render(advanced);
            AudioSource* s = MakeSource(ConstantClip(100));
            const double now = AudioSettings::dspTime();
            // A value such as 590 / 48000 has no exact double, yet the start must come back to the
            // whole frame, as the check below allows no tolerance.
            s->PlayScheduled(now + double(lead) / RATE);
            EXPECT_TRUE(s->isPlaying());
            auto out = Render(4000);
            EXPECT_EQ(FirstNonZero(out), lead) << "lead " << lead << " after " << advanced;
            // The exact count shows that a start in the middle of a block neither cuts nor
            // stretches the clip; the latest one ends at frame 3101 of 4000.
            EXPECT_EQ(CountNonZero(out), 100);
            GameObject::DestroyImmediate(s->gameObject());
        }
    }
}

TEST_F(AudioSourceTest, StartInThePastPlaysAtOnce) {
    Render(4800);
    AudioSource* s = MakeSource(ConstantClip(10));
    // 0.01 s is frame 480, while the clock stands at 4800. The clip plays from its beginning:
    // skipping the 4320 late frames would leave nothing of its 10 and FirstNonZero would return
    // -1.
    s->PlayScheduled(0.01);
    EXPECT_EQ(FirstNonZero(Render(100)), 0);
}

TEST_F(AudioSourceTest, DelayedStartIsPlayingWhileWaitingAndEndsAfterTheClip) {
    AudioSource* s = MakeSource(ConstantClip(RATE / 10));
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    // Capture begins with the wait, so indices into captured() count from the PlayDelayed call.
    audio->SetCapture(true);
    // The offline backend follows the frame clock: 0.5 s wait + 0.1 s clip ≈ 36 frames at 60 Hz.
    Step(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FirstNonZero(audio->captured()), -1);
    // Frame 36 brings the mixer to 24000 + 4800 = 28800 frames, exactly the end of the clip. The
    // source still reports playing there, and the two extra frames give it time to notice.
    Step(6);
    EXPECT_TRUE(s->isPlaying());
    Step(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(FirstNonZero(audio->captured()), RATE / 2);
    EXPECT_EQ(CountNonZero(audio->captured()), RATE / 10);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    AudioSource* s = MakeSource(ConstantClip(1000, 0.5f));
    s->loop = true;
    s->Play();
    // Twenty passes of the 1000-frame clip. A gap at a seam would lower the count, and frame 19999
    // is the last frame of the last pass, where a fade would show.
    auto out = Render(20000);
    EXPECT_EQ(CountNonZero(out), 20000);
    EXPECT_FLOAT_EQ(out[2 * 19999], 0.5f);
    Step(3);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // The stop is delivered before the first frame is rendered, and no tail follows it.
    EXPECT_EQ(CountNonZero(Render(2000)), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumes) {
    AudioSource* s = MakeSource(ConstantClip(1000));
    s->Play();
    Render(300);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(CountNonZero(Render(5000)), 0);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // 300 of the 1000 frames were heard before the pause, so 700 remain; the 5000 silent frames in
    // between used up none.
    EXPECT_EQ(CountNonZero(Render(5000)), 700);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectSilencesItAndEnablingPlaysOnAwake) {
    AudioSource* s = MakeSource(ConstantClip(RATE));
    // MakeSource turned this off. It is set on the existing component so that SetActive(true)
    // below restarts the sound without a call to Play.
    s->playOnAwake = true;
    s->Play();
    Render(100);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(CountNonZero(Render(1000)), 0);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(CountNonZero(Render(1000)), 1000);
}

TEST_F(AudioSourceTest, PlayOnAnInactiveObjectWarnsAndPlaysNothing) {
    LogCapture logs;
    AudioSource* s = MakeSource(ConstantClip(100));
    s->gameObject()->SetActive(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Can not play a disabled audio source"), 1);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayingOne) {
    AudioSource* s = MakeSource(ConstantClip(RATE));
    s->Play();
    // The old clip has a second to run, so an end after one frame can come only from the swap.
    s->clip = ConstantClip(10);
    Step();
    EXPECT_FALSE(s->isPlaying());
}

// The mixer reads samples through a plain pointer, so the audio system has to share ownership
// until the stop has been carried out. Freeing the clip together with its source would leave a
// playing voice reading released memory.
TEST_F(AudioSourceTest, DestroyedSourceLeavesTheClipToTheMixerUntilItLetsGo) {
    auto clip = ConstantClip(RATE);
    std::weak_ptr<AudioClip> watch = clip;
    // Moved in, so that the test holds no reference and watch follows the engine's alone.
    AudioSource* s = MakeSource(std::move(clip));
    s->Play();
    GameObject::DestroyImmediate(s->gameObject());
    EXPECT_FALSE(watch.expired()); // the stop has not reached the audio thread yet
    // Order matters: the render lets the mixer take the stop, then the frame drops the reference
    // that was kept for it.
    Render(10);
    Step();
    EXPECT_TRUE(watch.expired());
}

TEST_F(AudioSourceTest, StereoPanAndSpatialPosition) {
    auto* listenerObject = GameObject::Create("listener");
    listenerObject->AddComponent<AudioListener>();
    listenerObject->transform().SetPosition({2, 0, 0});
    struct Case {
        const char* what;
        float pan, blend;
        Vector3 position;
        AudioRolloffMode rolloff;
        float left, right;
    };
    // Distances are from the listener at x = 2. Logarithmic gain is 1 / distance beyond 1, so x =
    // 12 gives 0.1 and x = -2 gives 0.25. Linear gain falls from 1 at distance 1 to 0 at 500: (500
    // - 250.5) / 499 = 0.5. Panning lowers the far side and leaves the near side at full gain.
    // Half blend takes the middle of 1 and 0.1, which is 0.55, and pans half right, so the left
    // side is halved again.
    const Case cases[] = {
        {"centre", 0, 0, {0, 0, 0}, AudioRolloffMode::Logarithmic, 1, 1},
        {"pan left", -1, 0, {0, 0, 0}, AudioRolloffMode::Logarithmic, 1, 0},
        {"pan half right", 0.5f, 0, {0, 0, 0}, AudioRolloffMode::Logarithmic, 0.5f, 1},
        {"2D ignores position", 0, 0, {100, 0, 0}, AudioRolloffMode::Logarithmic, 1, 1},
        {"inside min distance", 0, 1, {2, 0.5f, 0}, AudioRolloffMode::Logarithmic, 1, 1},
        {"log at 10 to the right", 0, 1, {12, 0, 0}, AudioRolloffMode::Logarithmic, 0, 0.1f},
        {"log at 4 to the left", 0, 1, {-2, 0, 0}, AudioRolloffMode::Logarithmic, 0.25f, 0},
        {"linear halfway", 0, 1, {2, 250.5f, 0}, AudioRolloffMode::Linear, 0.5f, 0.5f},
        {"linear past max", 0, 1, {2, 600, 0}, AudioRolloffMode::Linear, 0, 0},
        {"half blend", 0, 0.5f, {12, 0, 0}, AudioRolloffMode::Logarithmic, 0.55f * 0.5f, 0.55f},
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(ConstantClip(2000));
        s->panStereo = c.pan;
        s->spatialBlend = c.blend;
        s->rolloffMode = c.rolloff;
        s->transform().SetPosition(c.position);
        s->Play();
        auto out = Render(1000);
        EXPECT_NEAR(out[2 * 500], c.left, 1e-4f) << c.what;
        EXPECT_NEAR(out[2 * 500 + 1], c.right, 1e-4f) << c.what;
        // Half of the 2000-frame clip is still unplayed here.
        GameObject::DestroyImmediate(s->gameObject());
        Step();
    }
}

TEST_F(AudioSourceTest, MovingSourceFollowsTheListenerEachFrame) {
    GameObject::Create("listener")->AddComponent<AudioListener>();
    AudioSource* s = MakeSource(ConstantClip(RATE * 2));
    s->spatialBlend = 1.0f;
    s->transform().SetPosition({0, 1, 0});
    s->Play();
    EXPECT_NEAR(Render(100)[2 * 50], 1.0f, 1e-4f);
    s->transform().SetPosition({0, 4, 0});
    Step();
    // From distance 1 to 4 the gain drops from 1 to 0.25. It is read late in the render, when the
    // ramp to the new gain is over.
    EXPECT_NEAR(Render(1000)[2 * 900], 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, CopySettingsCopiesEverythingButPlayOnAwake) {
    AudioSource* from = MakeSource(ConstantClip(10));
    from->volume = 0.3f;
    from->pitch = 1.7f;
    from->loop = true;
    from->dopplerLevel = 0.2f;
    from->spread = 90.0f;
    from->reverbZoneMix = 0.4f;
    from->bypassReverbZones = true;
    from->ignoreListenerPause = true;
    from->velocityUpdateMode = AudioVelocityUpdateMode::Fixed;
    from->rolloffMode = AudioRolloffMode::Linear;
    from->priority = 7;
    // The target has this off from MakeSource, so a copied value would show as true.
    from->playOnAwake = true;
    AudioSource* to = MakeSource(nullptr);
    to->CopySettingsFrom(*from);
    EXPECT_EQ(to->clip, from->clip);
    EXPECT_EQ(to->volume, 0.3f);
    EXPECT_EQ(to->pitch, 1.7f);
    EXPECT_TRUE(to->loop);
    EXPECT_EQ(to->dopplerLevel, 0.2f);
    EXPECT_EQ(to->spread, 90.0f);
    EXPECT_EQ(to->reverbZoneMix, 0.4f);
    EXPECT_TRUE(to->bypassReverbZones);
    EXPECT_TRUE(to->ignoreListenerPause);
    EXPECT_EQ(to->velocityUpdateMode, AudioVelocityUpdateMode::Fixed);
    EXPECT_EQ(to->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(to->priority, 7);
    EXPECT_FALSE(to->playOnAwake);
}
