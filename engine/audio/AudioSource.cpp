// Source playback control and the per-frame translation of settings into voice gains: balance panning
// (the far side fades, the near side stays at full), distance roll-off, then the spatial blend.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include <cmath>

namespace Engine {

namespace {
// Gain is 1 up to minDistance. Logarithmic then gives minDistance / distance and stops falling at
// maxDistance: with limits 1 and 500, distance 4 gives 0.25 and everything past 500 stays at
// 0.002. The other modes, Custom included, fall in a straight line to 0 at maxDistance.
float Rolloff(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 1e-4f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    if (mode == AudioRolloffMode::Logarithmic) return minDistance / std::min(distance, maxDistance);
    // With no span between the limits the line below would divide by zero; the distance is already
    // past the minimum here, so the sound is silent.
    if (maxDistance <= minDistance) return 0.0f;
    return Mathf::Clamp01(1.0f - (distance - minDistance) / (maxDistance - minDistance));
}
} // namespace

// StopVoice clears the slot's owner, so the system does not call back into a destroyed source.
AudioSource::~AudioSource() {
    ReleaseVoice();
}

VoiceParams AudioSource::ComputeParams() const {
    VoiceParams p;
    float gain = mute ? 0.0f : Mathf::Clamp01(volume);
    float pan = Mathf::Clamp(panStereo, -1.0f, 1.0f);
    const float blend = Mathf::Clamp01(spatialBlend);
    if (blend > 0.0f && gameObject()) {
        const AudioListener* listener = mSystem ? mSystem->listener() : nullptr;
        Vector3 rel = transform().position();
        // Without a listener the offset is measured from the world origin, along the world axes.
        if (listener)
            rel = listener->transform().InverseTransformDirection(rel - listener->transform().position());
        const float distance = rel.magnitude();
        const float side = distance > 1e-5f ? rel.x / distance : 0.0f;
        gain *= Mathf::LerpUnclamped(1.0f, Rolloff(rolloffMode, distance, minDistance, maxDistance), blend);
        pan = Mathf::LerpUnclamped(pan, side, blend);
    }
    // Pan 0.5 gives half the gain on the left and, as 1.5 is capped at 1, the full gain on the
    // right.
    p.gainL = gain * std::min(1.0f, 1.0f - pan);
    p.gainR = gain * std::min(1.0f, 1.0f + pan);
    p.pitch = std::max(0.0f, pitch);
    p.loop = loop;
    p.paused = mPaused;
    const AudioMixerGroup* group = outputAudioMixerGroup.get();
    p.bus = group ? group->busIndex() : 0;
    return p;
}

void AudioSource::Play() {
    StartAt(0, true);
}

void AudioSource::PlayDelayed(float delay) {
    AudioSystem* system = AudioSystem::current();
    if (!system) return;
    StartAt(
        static_cast<int64_t>(std::llround(std::max(0.0f, delay) * static_cast<double>(system->sampleRate()))),
        true);
}

void AudioSource::PlayScheduled(double dspTime) {
    AudioSystem* system = AudioSystem::current();
    if (!system) return;
    StartAt(static_cast<int64_t>(std::llround(dspTime * system->sampleRate())), false);
}

// A refused start returns before touching the current voice, while a missing clip still ends it.
// mSystem must be set before ComputeParams, which finds the listener through it.
void AudioSource::StartAt(int64_t frame, bool relative) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    ReleaseVoice();
    mPaused = false;
    if (!clip) return;
    mSystem = AudioSystem::current();
    if (!mSystem) return;
    const int64_t start = relative ? mSystem->dspFrames() + frame : frame;
    mPlayingClip = clip;
    mVoice = mSystem->StartVoice(this, clip, start, ComputeParams(), mGeneration);
    if (mVoice < 0) mPlayingClip.reset();
}

void AudioSource::ReleaseVoice() {
    if (mVoice >= 0 && mSystem) mSystem->StopVoice(mVoice, mGeneration);
    mVoice = -1;
    mPlayingClip.reset();
}

// Sends no Stop, unlike ReleaseVoice: the system calls this once the core has finished the voice
// or while shutting down.
void AudioSource::DetachVoice() {
    mVoice = -1;
    mPlayingClip.reset();
}

void AudioSource::Stop() {
    ReleaseVoice();
    mPaused = false;
}

void AudioSource::Pause() {
    if (mVoice < 0 || mPaused) return;
    mPaused = true;
    RefreshVoice();
}

void AudioSource::UnPause() {
    if (mVoice < 0 || !mPaused) return;
    mPaused = false;
    RefreshVoice();
}

// The core can finish a voice before the next sweep detaches it, so holding a voice index is not
// enough to count as playing.
bool AudioSource::isPlaying() const {
    return mVoice >= 0 && !mPaused && mSystem && !mSystem->VoiceEnded(mVoice, mGeneration);
}

int64_t AudioSource::timeSamples() const {
    if (mVoice < 0 || !mSystem || mSystem->VoiceEnded(mVoice, mGeneration)) return 0;
    return mSystem->core().voicePosition(mVoice);
}

float AudioSource::time() const {
    return mPlayingClip ? static_cast<float>(timeSamples()) / static_cast<float>(mPlayingClip->frequency())
                        : 0.0f;
}

void AudioSource::RefreshVoice() {
    if (mVoice < 0 || !mSystem) return;
    if (clip != mPlayingClip) {
        // A new clip replaces the playing one only through the next Play.
        Stop();
        return;
    }
    mSystem->UpdateVoice(mVoice, mGeneration, ComputeParams());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace Engine
