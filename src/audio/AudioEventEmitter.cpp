// Emitter set-up and playback on its own source.
#include "audio/AudioEventEmitter.h"
#include "audio/Audio.h"

namespace Halverd::AudioSystem {

void AudioEventEmitter::Awake() {
    mSource = GetComponent<Engine::AudioSource>();
    if (!mSource) mSource = gameObject()->AddComponent<Engine::AudioSource>();
    mSource->playOnAwake = m_PlayOnAwake;
}

void AudioEventEmitter::OnEnable() {
    if (m_PlayOnAwake) Play();
}

// Returns false, with the source untouched, when the event or the source is missing; both play
// methods then do nothing.
bool AudioEventEmitter::SetUp() {
    AudioEvent* ev = m_Event.get();
    Engine::AudioSource* source = mSource.get();
    if (!ev || !source) return false;
    mSourceVolume = source->volume;
    mSourcePitch = source->pitch;
    if (m_UseEventSourceSettings) {
        Audio::CopyAudioSourceProperties(ev->AudioSource(), source);
        source->playOnAwake = false;
        // Read again because the copy has just replaced both values, and the offsets below must
        // build on the event's levels.
        mSourceVolume = source->volume;
        mSourcePitch = source->pitch;
    }
    source->clip = ev->GetClip();
    source->pitch = mSourcePitch + ev->GetRandomizedRelativePitch();
    source->volume = mSourceVolume + ev->GetRandomizedRelativeVolume();
    // Set after the copy, so the emitter's own loop flag wins over the template's.
    source->loop = m_Loop;
    return true;
}

void AudioEventEmitter::Play() {
    if (SetUp()) mSource->Play();
}

// Uses only the delay passed in; the event's own delay and play limits are not consulted by either
// play method.
void AudioEventEmitter::PlayDelayed(float delay) {
    if (SetUp()) mSource->PlayDelayed(delay);
}

void AudioEventEmitter::Stop() {
    if (Engine::AudioSource* source = mSource.get()) source->Stop();
}

} // namespace Halverd::AudioSystem
