// Offline audio fixture: a runtime with the offline backend, clip makers and sample measurements.
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <memory>
#include <vector>

namespace Testing {

// Gives audio tests a mixer without a device, clips with known content and ways to measure what
// was rendered. AudioTest adds an offline AudioSystem to the runtime; a test makes a source, plays
// it, then renders into a buffer and hands that to the helpers. Buffers are interleaved stereo, so
// frame i sits at 2 * i and 2 * i + 1, and helper positions count frames.
inline constexpr int RATE = 48000;

inline std::shared_ptr<Engine::AudioClip> ConstantClip(int frames, float value = 1.0f, int channels = 1) {
    return Engine::AudioClip::Create(
        "constant", std::vector<float>(static_cast<size_t>(frames) * channels, value), channels, RATE);
}

// The phase is computed from the index in double precision, not accumulated, so long clips do not
// drift.
inline std::shared_ptr<Engine::AudioClip> SineClip(float hz, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2.0 * 3.14159265358979323846 * hz * i / RATE);
    return Engine::AudioClip::Create("sine", std::move(s), 1, RATE);
}

/// Interleaved stereo helpers.
inline float Rms(const std::vector<float>& b, int channel, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, b.size() / 2);
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(b[2 * i + channel]) * b[2 * i + channel];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}
// Returns -1 for silence or an empty buffer. The comparison is exact, so a clip value of 0 counts
// as silence.
inline long FirstNonZero(const std::vector<float>& b, int channel = 0) {
    for (size_t i = 0; i < b.size() / 2; ++i)
        if (b[2 * i + channel] != 0.0f) return static_cast<long>(i);
    return -1;
}
inline long CountNonZero(const std::vector<float>& b, int channel = 0) {
    long n = 0;
    for (size_t i = 0; i < b.size() / 2; ++i)
        n += b[2 * i + channel] != 0.0f;
    return n;
}

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        auto owned = std::make_unique<Engine::AudioSystem>(
            Engine::AudioSystem::Config{Engine::AudioSystem::Backend::Offline, RATE, 512, false});
        // Kept before the move; the runtime owns the system from then on.
        audio = owned.get();
        runtime.AddSystem(std::move(owned));
    }
    // Nothing sounds until the test calls Play. The clip may be null, and the source belongs to
    // its game object.
    Engine::AudioSource* MakeSource(std::shared_ptr<Engine::AudioClip> clip, const char* name = "source") {
        auto* g = Engine::GameObject::Create(name);
        auto* s = g->AddComponent<Engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }
    std::vector<float> Render(int frames) {
        std::vector<float> out;
        audio->RenderOffline(frames, &out);
        return out;
    }
    Engine::AudioSystem* audio = nullptr;
};

} // namespace Testing
