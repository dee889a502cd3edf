// The output side: backend choice and failure, the audio clock, the command ring under pressure, and
// clip decoding.
#include "AudioTestSupport.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Testing;

// Checks the layer between the game's sources and the sound output. The fixture tests run on the
// offline backend, where time moves with frames and renders, so levels and clock values can be
// compared with exact numbers. The AudioBackendChoice tests build their own runtime instead,
// because SDL_AUDIODRIVER has to be set before the audio system is constructed. Where messages are
// counted, the LogCapture is created ahead of the action that logs. The decoding tests look at
// clips directly and play nothing.
class AudioOutputTest : public AudioTest {};

TEST_F(AudioOutputTest, OfflineClockFollowsTheFrameLoop) {
    EXPECT_FALSE(audio->usingDevice());
    EXPECT_EQ(AudioSettings::dspTime(), 0.0);
    // Sixty frames of 1/60 s make one second, or 48000 output frames; the tolerance below is one
    // of those output frames.
    Step(60);
    EXPECT_NEAR(AudioSettings::dspTime(), 1.0, 1.0 / RATE);
    EXPECT_EQ(AudioSettings::outputSampleRate(), RATE);
}

TEST(AudioBackendChoice, MissingDeviceMeansSilenceAndAWarningNotAFailure) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "no-such-driver", 1), 0);
    LogCapture logs;
    Runtime runtime;
    auto device = std::make_unique<AudioSystem>(AudioSystem::Config{AudioSystem::Backend::Device});
    EXPECT_FALSE(device->usingDevice());
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Audio device could not be opened"), 1);
    // It still works as a mixer: clock, scheduled starts and isPlaying go on with the frames.
    AudioSystem* fallback = device.get();
    // The raw pointer is taken first, since device is empty once the runtime owns the system.
    runtime.AddSystem(std::move(device));
    std::vector<float> out;
    fallback->RenderOffline(480, &out);
    // 480 frames at 48000 per second are 0.01 s.
    EXPECT_NEAR(fallback->dspTime(), 0.01, 1e-9);
}

/// A runtime whose audio system plays on SDL's dummy device (a real device thread pulling the mixer).
struct DummyDevice {
    DummyDevice() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        runtime.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Config{AudioSystem::Backend::Device}));
        audio = runtime.FindSystem<AudioSystem>();
    }
    // Owns the system that audio points to, so that pointer is good for as long as this struct
    // lives.
    Runtime runtime;
    AudioSystem* audio;
};

TEST(AudioBackendChoice, DummyDriverOpensAndClosesCleanly) {
    // Declared outside the inner scope so that a warning logged while the device closes is counted
    // too.
    LogCapture logs;
    {
        DummyDevice device;
        Runtime& runtime = device.runtime;
        AudioSystem* audio = device.audio;
        EXPECT_TRUE(audio->usingDevice());
        EXPECT_GT(audio->sampleRate(), 0);
        auto* g = GameObject::Create("s");
        auto* s = g->AddComponent<AudioSource>();
        s->clip = ConstantClip(RATE, 0.1f);
        // A looped clip has no natural end, however fast the device thread pulls it.
        s->loop = true;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        runtime.RunFrames(3);
        // Rendering to memory is for the offline backend only.
        std::vector<float> out;
        audio->RenderOffline(100, &out);
        EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
}

TEST_F(AudioOutputTest, HeadlessAutoChoiceIsOffline) {
    ASSERT_EQ(setenv("PLONKETT_HEADLESS", "1", 1), 0);
    AudioSystem automatic;
    EXPECT_FALSE(automatic.usingDevice());
}

// Queues 200 sources times 40 rounds, 8000 volume changes, while nothing drains the ring. What
// does not fit must not be lost: the starts, the last volume of a source and the final Stop have
// to arrive in that order.
TEST_F(AudioOutputTest, CommandsBeyondTheRingAreKeptInOrderAndFolded) {
    // A stalled device: many sources change every frame without the audio thread draining the ring.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 200; ++i) {
        sources.push_back(MakeSource(ConstantClip(RATE)));
        sources.back()->Play();
    }
    for (int round = 1; round <= 40; ++round) {
        for (AudioSource* s : sources)
            s->volume = 0.0001f * round;
        audio->Render(); // the per-frame push, without the offline render of EndFrame
    }
    sources[0]->Stop();
    // Delivers the backlog and lets the last gain ramp finish, so that the next block is steady.
    Render(2 * MixerCore::BLOCK_FRAMES);
    auto out = Render(MixerCore::BLOCK_FRAMES);
    // Last left sample: source 0 is stopped and 199 sources of value 1 play at 0.0001 * 40 =
    // 0.004, giving 0.796. That is below the clamp at 1, and one source too many or too few would
    // shift it by 0.004, far beyond the tolerance.
    EXPECT_NEAR(out[out.size() - 2], 199 * 0.0040f, 1e-4f);
    Step();
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
}

TEST_F(AudioOutputTest, AllVoicesBusyDropsTheSoundWithOneWarning) {
    LogCapture logs;
    auto clip = ConstantClip(RATE);
    // No frame runs between these plays, so no voice is freed. Two of them already find no voice
    // and the late one is the third, yet one warning is expected for the lot.
    for (int i = 0; i < MixerCore::MAX_VOICES + 2; ++i)
        MakeSource(clip)->Play();
    AudioSource* late = MakeSource(clip);
    late->Play();
    EXPECT_FALSE(late->isPlaying());
    EXPECT_EQ(logs.Count(LogLevel::Warning, "audio voices are busy"), 1);
}

namespace {
// Writes a minimal 16-bit PCM file: a 44-byte header, then the interleaved samples. Integers go
// out in the byte order of the host, so the result is valid WAV on little-endian machines.
void WriteWav16(const std::filesystem::path& path, const std::vector<int16_t>& samples, int channels,
                int rate) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: six samples are 12 data bytes, which
    // gives 48.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}
} // namespace

TEST_F(AudioOutputTest, WavFileLoadsAsFloatFrames) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("plonkett_wav_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Six values in two channels are three frames. Index 1 is the right sample of frame 0, 16384 /
    // 32768 = 0.5, and index 2 the left sample of frame 1.
    WriteWav16(dir / "blip.wav", {0, 16384, -16384, 32767, 8192, -8192}, 2, 22050);
    auto clip = AudioClip::Load((dir / "blip.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "blip");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_NEAR(clip->length(), 3.0f / 22050, 1e-9f);
    ASSERT_EQ(clip->data().size(), 6u);
    EXPECT_NEAR(clip->data()[1], 0.5f, 1e-4f);
    EXPECT_NEAR(clip->data()[2], -0.5f, 1e-4f);
    std::filesystem::remove_all(dir);
}

TEST_F(AudioOutputTest, BadOrMissingFilesGiveAnErrorAndNoClip) {
    LogCapture logs;
    const char junk[] = "this is not sound data at all";
    // The clip name has to appear in the error text, because the count below searches for it.
    EXPECT_FALSE(AudioClip::LoadWavFromMemory("junk", junk, sizeof junk));
    EXPECT_FALSE(AudioClip::LoadOggFromMemory("junk", junk, sizeof junk));
    EXPECT_FALSE(AudioClip::Load("/nonexistent/dir/missing.ogg"));
    // Neither file exists, but the extension decides the message: .mp3 is reported as an unknown
    // type and not as a failed read.
    EXPECT_FALSE(AudioClip::Load("/nonexistent/dir/missing.mp3"));
    EXPECT_EQ(logs.Count(LogLevel::Error, "junk"), 2);
    EXPECT_EQ(logs.Count(LogLevel::Error, "could not be read"), 1);
    EXPECT_EQ(logs.Count(LogLevel::Error, "unknown file type"), 1);
}

TEST_F(AudioOutputTest, ClipWithMoreThanTwoChannelsFoldsToStereo) {
    // Four values in four channels are one frame. The expected 1 and 0 rule out a plain sum of
    // channels 0 and 2, which would give 2, and a mean over all four, which would give 0.5 on both
    // sides.
    auto clip = AudioClip::Create("quad", {1.0f, 0.0f, 1.0f, 0.0f}, 4, RATE);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 1);
    EXPECT_FLOAT_EQ(clip->data()[0], 1.0f);
    EXPECT_FLOAT_EQ(clip->data()[1], 0.0f);
}

TEST(AudioBackendChoice, LostDeviceFallsBackToSilenceAndKeepsTheClock) {
    LogCapture logs;
    DummyDevice device;
    Runtime& runtime = device.runtime;
    AudioSystem* audio = device.audio;
    ASSERT_TRUE(audio->usingDevice());
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = ConstantClip(RATE / 10);
    // Waits 0.5 s and sounds for 0.1 s, so it is over well inside the 60 frames run after the
    // loss.
    s->PlayDelayed(0.5f);
    // The removal of whichever device id SDL gave us (opened devices are numbered from 2).
    for (Uint32 id = 2; id < 32; ++id) {
        SDL_Event removed{};
        removed.type = SDL_AUDIODEVICEREMOVED;
        removed.adevice.which = id;
        SDL_PushEvent(&removed);
    }
    runtime.Step();
    EXPECT_FALSE(audio->usingDevice());
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Audio device was lost"), 1);
    // Read after the fallback, because the device thread moved the clock by an unknown amount
    // before it.
    const double before = audio->dspTime();
    runtime.RunFrames(60);
    EXPECT_NEAR(audio->dspTime() - before, 1.0, 0.001);
    EXPECT_FALSE(s->isPlaying()); // the delayed start played out on the offline clock
}
