// Offline rendering and device playback of one event, for checking sounds by ear and by numbers.
#include "audio/SoundCheck.h"
#include "audio/Audio.h"
#include "audio/GameAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Resources.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <thread>

namespace Plonkett {

using Halverd::AudioSystem::Audio;

namespace {
// Plays one registered event through a runtime of its own, either rendered offline to a WAV file
// with printed levels or sent to the audio device. RunRender and RunPlay both create the runtime,
// add the audio system, build the game's rig and step once before asking for the event. Render
// then steps until enough frames are captured, and WriteWav and Measure work on that interleaved
// stereo buffer. RunPlay waits on the audio clock instead.
constexpr int RATE = 48000;

/// Frames needed to hear the event out: its delay plus the clip at its pitch, plus a short tail; a loop
/// plays at least `loopSeconds` and at least once through.
double PlaySeconds(const Engine::AudioSource& source, float delay, float loopSeconds) {
    // With loopSeconds at 8 and no delay, a 3 s loop is given 8 s and a 20 s loop its full 20 s.
    if (source.loop) return delay + std::max(loopSeconds, source.clip ? source.clip->length() : 0.0f);
    // The floor keeps a zero or negative pitch from giving an infinite or negative length. A 2 s
    // clip at pitch 2 with a 0.5 s delay takes 0.5 + 1 + 0.05 = 1.55 s.
    const float pitch = source.pitch > 0.01f ? source.pitch : 0.01f;
    return delay + (source.clip ? source.clip->length() / pitch : 0.0) + 0.05;
}

// Writes the lowest byte first whatever the machine's own byte order: 48000 (0xBB80) in 4 bytes
// becomes 80 BB 00 00.
void WriteLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
} // namespace

SoundCheck::Levels SoundCheck::Measure(const std::vector<float>& stereo, int sampleRate) {
    Levels levels;
    if (sampleRate <= 0) return levels;
    // Two samples, left and right, make one frame, hence the halving.
    levels.seconds = static_cast<float>(stereo.size() / 2) / static_cast<float>(sampleRate);
    double sum = 0.0;
    for (size_t i = 0; i < stereo.size(); ++i) {
        const float a = std::fabs(stereo[i]);
        if (a > levels.peak) levels.peak = a;
        // Onset is taken once, from the first sample on either channel louder than 0.01. Sample
        // 9601 belongs to frame 4800, which is 0.1 s at 48000 Hz.
        if (levels.onset < 0.0f && a > 0.01f)
            levels.onset = static_cast<float>(i / 2) / static_cast<float>(sampleRate);
        sum += static_cast<double>(stereo[i]) * stereo[i];
    }
    // Averages over the samples of both channels together; an empty buffer skips this, avoiding a
    // division by zero.
    if (!stereo.empty()) levels.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size())));
    return levels;
}

// Needs a current runtime and audio system, and a system that captures its output, since the wait
// below ends only once enough has been captured. On failure the caller's buffer is left as it was.
bool SoundCheck::Render(std::string_view path, float loopSeconds, std::vector<float>& stereo) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    Engine::AudioSystem* system = Engine::AudioSystem::current();
    Halverd::AudioSystem::AudioEvent* ev = Audio::GetEvent(path);
    if (!runtime || !system || !ev) return false;
    // Emptied right before the play, so that the buffer starts with this event and its delay
    // counts towards the measured onset.
    system->captured().clear();
    Engine::AudioSource* source = Audio::Play2D(ev);
    if (!source || !source->clip) return false;
    const double seconds = PlaySeconds(*source, ev->Delay(), loopSeconds);
    const auto frames = static_cast<int64_t>(seconds * system->sampleRate());
    while (static_cast<int64_t>(system->captured().size() / 2) < frames)
        runtime->Step();
    // A one-shot runs out by itself, but a loop would go on sounding in later renders.
    if (source->loop) Audio::Stop(source);
    // Steps may capture more than was asked for; the surplus is cut so the length is exactly the
    // computed frames.
    stereo.assign(system->captured().begin(), system->captured().begin() + 2 * frames);
    return true;
}

bool SoundCheck::WriteWav(const std::string& file, const std::vector<float>& stereo, int sampleRate) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Each float becomes a 16-bit sample of 2 bytes: one second of stereo at 48000 Hz is 96000
    // samples, or 192000 bytes.
    const auto dataBytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header, so of the 44 header bytes 36 are counted
    // along with the data.
    WriteLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2); // PCM
    WriteLe(out, 2, 2);
    WriteLe(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second: 4 bytes per stereo frame, so 192000 at 48000 Hz. The next field is that
    // frame size.
    WriteLe(out, static_cast<uint32_t>(sampleRate) * 4, 4);
    WriteLe(out, 4, 2);
    WriteLe(out, 16, 2);
    out.write("data", 4);
    WriteLe(out, dataBytes, 4);
    for (float s : stereo) {
        // Samples beyond full scale would overflow 16 bits, so 1.5 is written as 32767 and -1.5 as
        // -32767.
        const float clamped = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
        WriteLe(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))), 2);
    }
    return static_cast<bool>(out);
}

int SoundCheck::RunRender(const std::string& path, const std::string& file, const std::string& assetsDir) {
    if (!assetsDir.empty()) Engine::Resources::SetAssetsRoot(assetsDir);
    // Must exist before Render, which fetches the runtime and the audio system through their
    // current() accessors.
    Engine::Runtime runtime{Engine::Runtime::Config{1.0f / 60.0f, 1u, true}};
    runtime.AddSystem(std::make_unique<Engine::AudioSystem>(
        Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline, RATE, 512, true}));
    if (!GameAudio::Build()) return 1;
    runtime.Step();
    std::vector<float> stereo;
    if (!Render(path, 8.0f, stereo)) {
        std::fprintf(stderr, "No sound for '%s' (not a registered event, or it gave no clip)\n",
                     std::string(path).c_str());
        return 1;
    }
    if (!WriteWav(file, stereo, RATE)) {
        std::fprintf(stderr, "Could not write '%s'\n", file.c_str());
        return 1;
    }
    const Levels l = Measure(stereo, RATE);
    // A peak of 0.5 prints as -6.0 dBFS. The 1e-6 floor makes silence print as -120 instead of
    // taking the logarithm of zero.
    std::printf("%s",
                fmt::format("{}: {:.3f} s, peak {:.3f} ({:.1f} dBFS), rms {:.3f}, onset {:.3f} s -> {}\n",
                            path, l.seconds, l.peak, 20.0f * std::log10(std::max(l.peak, 1e-6f)), l.rms,
                            l.onset, file)
                    .c_str());
    return 0;
}

int SoundCheck::RunPlay(const std::string& path, const std::string& assetsDir) {
    if (!assetsDir.empty()) Engine::Resources::SetAssetsRoot(assetsDir);
    Engine::Runtime runtime{Engine::Runtime::Config{0.0f, 1u, false}};
    runtime.AddSystem(std::make_unique<Engine::AudioSystem>(
        Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Device, RATE, 512, false}));
    if (!GameAudio::Build()) return 1;
    runtime.Step();
    Halverd::AudioSystem::AudioEvent* ev = Audio::GetEvent(path);
    Engine::AudioSource* source = ev ? Audio::Play2D(ev) : nullptr;
    if (!source || !source->clip) {
        std::fprintf(stderr, "No sound for '%s' (not a registered event, or it gave no clip)\n",
                     std::string(path).c_str());
        return 1;
    }
    // Loops are cut at 8 s unless the clip is longer, and 0.2 s is added on top of the computed
    // length before the runtime goes away.
    const double seconds = PlaySeconds(*source, ev->Delay(), 8.0f) + 0.2;
    const double end = Engine::AudioSystem::current()->dspTime() + seconds;
    // The device clock stands still without a device; the frame count bounds the wait then.
    for (int frame = 0; frame < 60 * 30 && Engine::AudioSystem::current()->dspTime() < end; ++frame) {
        runtime.Step();
        // Paces the loop to real time. The limit of 60 * 30 = 1800 passes at 16 ms or more each
        // allows at least 28.8 s of waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return 0;
}

} // namespace Plonkett
