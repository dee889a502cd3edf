// The audio subsystem of a runtime: owns the output backend and the mixer core, hands out voices to
// sources, keeps the clips they play alive until the audio thread lets go, and once per frame pushes
// source, listener and mixer changes to the core. Without a device the offline backend renders into
// memory in step with the frame loop, so the audio clock and scheduled starts still advance.
#pragma once
#include "engine/audio/MixerCore.h"
#include "engine/core/System.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioBackend;
class AudioClip;
class AudioListener;
class AudioMixer;
class AudioSource;

class AudioSystem final : public System {
public:
    enum class Backend {
        /// The offline backend when PLONKETT_HEADLESS=1, else the SDL device (offline if it fails).
        Auto,
        Device,
        Offline,
    };
    struct Config {
        Backend backend = Backend::Auto;
        int sampleRate = 48000;
        int bufferFrames = 512;
        /// Offline: keep every frame rendered by the frame loop in captured().
        bool capture = false;
    };

    AudioSystem();
    explicit AudioSystem(Config config);
    ~AudioSystem() override;

    /// The current runtime's audio system, created on first use; null when no runtime exists.
    static AudioSystem* current();

    /// The output's own clock in seconds: frames rendered so far over the sample rate.
    double dspTime() const;
    int64_t dspFrames() const { return mCore->renderedFrames(); }
    int sampleRate() const { return mCore->sampleRate(); }
    /// True when an audio device is playing; false for the offline backend (by choice or fallback).
    bool usingDevice() const { return mRealtime; }

    /// Offline only: pushes pending changes and renders `frames` stereo frames now. The result goes to
    /// `out` when given (interleaved L, R) and to the capture when capturing; with neither, the voices
    /// and the clock only move on, as nothing would hear the mix.
    void RenderOffline(int frames, std::vector<float>* out = nullptr);
    void SetCapture(bool capture) { mConfig.capture = capture; }
    /// Offline: the frames rendered while capturing (interleaved stereo).
    std::vector<float>& captured() { return mCaptured; }

    MixerCore& core() { return *mCore; }

    /// Makes a clip's samples now when a device will play them (the running audio system has one), so
    /// that neither its first play nor the audio thread waits for synthesis; otherwise they are left
    /// for whoever first reads them (a capture), or for nobody.
    static void PrepareToPlay(const AudioClip& clip);

    // Voices, for AudioSource. A voice stays reserved until the audio thread reports its end.
    /// Starts the clip on a free voice; -1 when all voices are busy.
    int StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, int64_t startFrame,
                   const VoiceParams& params, uint32_t& generation);
    void UpdateVoice(int voice, uint32_t generation, const VoiceParams& params);
    /// Stops the voice and detaches it from its owner.
    void StopVoice(int voice, uint32_t generation);
    bool VoiceEnded(int voice, uint32_t generation) const {
        return mCore->endedGeneration(voice) == generation;
    }

    // Listeners, for AudioListener: the most recently enabled one hears.
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* listener() const { return mListeners.empty() ? nullptr : mListeners.back(); }

    // Buses and mixers, for AudioMixer.
    /// A new bus summing into `parentBus`; 0 (the output itself) when none are left.
    int AllocateBus(int parentBus);
    void AddMixer(AudioMixer* mixer);
    void RemoveMixer(AudioMixer* mixer);

    /// Notices a lost device and falls back to the offline backend.
    void BeginFrame() override;
    void Animate(float deltaTime, float unscaledDeltaTime) override;
    void Render() override;
    void EndFrame() override;
    int order() const override { return 100; }

private:
    struct Slot {
        uint32_t generation = 0;
        std::shared_ptr<AudioClip> clip;
        AudioSource* owner = nullptr;
        VoiceParams sent;
        bool busy = false;
        /// The core has the clip's samples; an offline voice starts without them until a mix needs them.
        bool attached = false;
    };
    void Open();
    void Submit(const MixerCommand& command);
    void FlushPending();
    void PushChanges();
    void SweepVoices();
    void AttachSamples();

    Config mConfig;
    std::unique_ptr<AudioBackend> mBackend;
    std::unique_ptr<MixerCore> mCore;
    bool mRealtime = false;
    std::array<Slot, MixerCore::MAX_VOICES> mSlots;
    /// Slots at and above this index are free; the per-frame loops stop there.
    int mSlotEnd = 0;
    std::vector<MixerCommand> mPending;
    std::vector<AudioListener*> mListeners;
    std::vector<AudioMixer*> mMixers;
    std::vector<float> mScratch;
    std::vector<float> mCaptured;
    double mOfflineCarry = 0.0;
    int mBusCount = 1;
    bool mWarnedVoices = false;
};

} // namespace Engine
