// The software mixer that runs on the audio thread: voices resampled into group buses, buses filtered,
// scaled and summed up their tree into the stereo output. The main thread talks to it only through a
// lock-free command ring and per-voice / per-bus atomics; Render never locks, allocates or logs.
#pragma once
#include "engine/audio/CommandQueue.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

/// Read-only view of a clip's interleaved float samples. The main thread keeps the clip alive until the
/// voice that reads it reports its end. Null samples (not made yet) play as silence of the clip's length
/// until an Attach command brings them.
struct ClipView {
    const float* samples = nullptr;
    int64_t frames = 0;
    int channels = 1;
    int sampleRate = 48000;
};

/// What a voice needs each block; computed on the main thread from the source, listener and group.
struct VoiceParams {
    float gainL = 0.0f;
    float gainR = 0.0f;
    float pitch = 1.0f;
    int bus = 0;
    bool loop = false;
    bool paused = false;
    bool operator==(const VoiceParams&) const = default;
};

struct MixerCommand {
    /// Attach hands a started voice the samples of its clip (clip.samples only).
    enum class Type : uint8_t { Start, Update, Stop, Attach };
    Type type = Type::Stop;
    uint16_t voice = 0;
    uint32_t generation = 0;
    ClipView clip;
    /// Output frame on which a Start begins; at or before the current block means at once.
    int64_t startFrame = 0;
    VoiceParams params;
};

class MixerCore {
public:
    static constexpr int MAX_VOICES = 256;
    static constexpr int MAX_BUSES = 128;
    static constexpr int BLOCK_FRAMES = 256;
    /// Cut-offs at or above this leave a bus unfiltered.
    static constexpr float LOWPASS_BYPASS_HZ = 20000.0f;

    explicit MixerCore(int sampleRate);
    ~MixerCore();
    MixerCore(const MixerCore&) = delete;
    MixerCore& operator=(const MixerCore&) = delete;

    /// Audio thread: mixes `frames` interleaved stereo frames into `out` and advances the clock.
    void Render(float* out, int frames);
    /// Like Render where nobody listens: voices move on, start, loop and end on the same frames and the
    /// clock advances, but nothing is mixed.
    void Advance(int frames);

    /// Main thread: queues a command; false when the ring is full (retry later, nothing was queued).
    bool Submit(const MixerCommand& command) { return mCommands.TryPush(command); }
    /// Generation of the last playback that ended on this voice (finished or stopped).
    uint32_t endedGeneration(int voice) const { return mEnded[voice].load(std::memory_order_acquire); }
    /// Playback position of the voice in clip frames, as of the last rendered block.
    int64_t voicePosition(int voice) const { return mPosition[voice].load(std::memory_order_relaxed); }
    /// Output frames rendered since the core was made: the audio clock.
    int64_t renderedFrames() const { return mRendered.load(std::memory_order_acquire); }
    int sampleRate() const { return mSampleRate; }

    /// Main thread: routes a bus into its parent (which must have a lower index; 0 is the output).
    void SetBusParent(int bus, int parent) { mBusParent[bus].store(parent, std::memory_order_relaxed); }
    void SetBusGain(int bus, float gain) { mBusGain[bus].store(gain, std::memory_order_relaxed); }
    void SetBusLowpass(int bus, float cutoffHz) {
        mBusCutoff[bus].store(cutoffHz, std::memory_order_relaxed);
    }
    /// Main thread: buses [0, count) are processed; raise it after configuring a new bus.
    void SetBusCount(int count) { mBusCount.store(count, std::memory_order_release); }

private:
    struct Voice;
    struct Bus;
    void ApplyCommands(int64_t blockStart);
    void RenderBlock(float* out, int frames, int64_t blockStart);
    void RenderVoice(int voice, int frames, int64_t blockStart, int busCount);
    void AdvanceVoice(int voice, int frames, int64_t blockStart);
    /// After a voice's block: gains reach their targets, the position is published, an end reported.
    void FinishBlock(int voice, bool ended);
    bool IsLive(int voice) const { return (mLive[voice / 64] >> (voice % 64)) & 1u; }
    void SetLive(int voice, bool live) {
        const uint64_t bit = uint64_t{1} << (voice % 64);
        mLive[voice / 64] = live ? mLive[voice / 64] | bit : mLive[voice / 64] & ~bit;
    }
    Bus& UseBus(int index, int frames);
    void FilterBus(Bus& bus, int index, int frames);
    void AddScaled(Bus& bus, int index, Bus& into, int frames);

    int mSampleRate;
    CommandQueue<MixerCommand, 4096> mCommands;
    std::unique_ptr<Voice[]> mVoices;
    std::unique_ptr<Bus[]> mBuses;
    static constexpr int LIVE_WORDS = MAX_VOICES / 64;
    /// Audio thread only: one bit per voice that is playing or scheduled, so a block visits just those.
    std::array<uint64_t, LIVE_WORDS> mLive{};
    std::array<std::atomic<uint32_t>, MAX_VOICES> mEnded{};
    std::array<std::atomic<int64_t>, MAX_VOICES> mPosition{};
    std::array<std::atomic<int>, MAX_BUSES> mBusParent{};
    std::array<std::atomic<float>, MAX_BUSES> mBusGain{};
    std::array<std::atomic<float>, MAX_BUSES> mBusCutoff{};
    std::atomic<int> mBusCount{1};
    std::atomic<int64_t> mRendered{0};
};

} // namespace Engine
