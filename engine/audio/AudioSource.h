// A sound emitter on a scene object: a clip played through one mixer voice with volume, pitch
// (resampling), loop, stereo pan, spatial blend with distance roll-off, and an output mixer group.
// Starts are immediate, delayed, or scheduled on the audio clock to the sample; isPlaying is true from
// the moment a start is scheduled. Disabling the source or its object stops it.
#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerCore.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
enum class AudioVelocityUpdateMode { Auto, Fixed, Dynamic };

/// Every setting one source copies to another (everything but play-on-awake, position and scheduling).
/// Some are kept only so that copies stay faithful: the mixer ignores Doppler, spread, reverb, priority
/// (there are voices enough not to steal any) and the bypass / ignore flags.
struct AudioSourceSettings {
    std::shared_ptr<AudioClip> clip;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    float dopplerLevel = 1.0f;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    bool loop = false;
    float maxDistance = 500.0f;
    float minDistance = 1.0f;
    bool mute = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    /// −1 full left … 1 full right.
    float panStereo = 0.0f;
    /// Playback speed; 2 plays an octave up in half the time. Negative values count as 0.
    float pitch = 1.0f;
    /// 0 most important … 256 least.
    int priority = 128;
    float reverbZoneMix = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// 0 plays flat (2D), 1 fully positioned relative to the listener.
    float spatialBlend = 0.0f;
    float spread = 0.0f;
    AudioVelocityUpdateMode velocityUpdateMode = AudioVelocityUpdateMode::Auto;
    /// Linear gain, clamped to [0, 1] when mixed.
    float volume = 1.0f;
};

class AudioSource : public Component, public AudioSourceSettings {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// Starts when the source is enabled on an active object.
    bool playOnAwake = true;

    /// Copies every setting of `from` (see AudioSourceSettings); play-on-awake stays as it is.
    void CopySettingsFrom(const AudioSource& from) { static_cast<AudioSourceSettings&>(*this) = from; }

    /// Starts the clip from its beginning now (restarting if it plays).
    void Play();
    /// Starts after the given seconds on the audio clock.
    void PlayDelayed(float delay);
    /// Starts at the given audio-clock time (AudioSettings::dspTime), to the sample.
    void PlayScheduled(double dspTime);
    void Stop();
    void Pause();
    void UnPause();
    /// Scheduled, or sounding and not paused.
    bool isPlaying() const;
    bool isPaused() const { return mPaused; }
    /// Playback position in seconds of the clip.
    float time() const;
    int64_t timeSamples() const;

    void OnEnable() override;
    void OnDisable() override;

    // Used by the audio system.
    /// Sends this frame's volume, pan, pitch and routing to the voice; stops it if the clip changed.
    void RefreshVoice();
    /// The voice has ended (or the system is going away): forget it.
    void DetachVoice();
    /// The gains, pitch and bus the current settings and listener give.
    VoiceParams ComputeParams() const;

private:
    void StartAt(int64_t frame, bool relative);
    void ReleaseVoice();

    AudioSystem* mSystem = nullptr;
    int mVoice = -1;
    uint32_t mGeneration = 0;
    bool mPaused = false;
    std::shared_ptr<AudioClip> mPlayingClip;
};

} // namespace Engine
