// Template-source handling, relative randomisation and direct plays of an audio event.
#include "audio/AudioEvent.h"
#include "engine/base/Random.h"

namespace Halverd::AudioSystem {

using Engine::AudioSource;

void AudioEvent::Awake() {
    EnsureTemplate();
}

AudioSource* AudioEvent::AudioSource() {
    EnsureTemplate();
    return mAudioSource.get();
}

// Can be called repeatedly and before Awake: it looks for a source only while none is held, but
// clears play-on-awake each time, also on a source set up elsewhere.
void AudioEvent::EnsureTemplate() {
    if (!mAudioSource) {
        mAudioSource = GetComponent<Engine::AudioSource>();
        if (!mAudioSource) mAudioSource = gameObject()->AddComponent<Engine::AudioSource>();
    }
    mAudioSource->playOnAwake = false;
}

void AudioEvent::OnValidate() {
    EnsureTemplate();
    SetMinDelay(m_MinDelay);
    SetMaxPlayCount(m_MaxPlayCount);
    SetDelay(m_Delay);
}

void AudioEvent::SetTemplateClip(std::shared_ptr<Engine::AudioClip> clip) {
    EnsureTemplate();
    mAudioSource->clip = std::move(clip);
}

// With a range of -0.05 to 0.05, a draw of 0.75 gives -0.05 + 0.1 * 0.75 = 0.025.
float AudioEvent::GetRandomizedRelativePitch() const {
    if (!m_RandomizePitch) return 0.0f;
    return m_PitchRangeMin + (m_PitchRangeMax - m_PitchRangeMin) * Engine::Random::Presentation::value();
}

float AudioEvent::GetRandomizedRelativeVolume() const {
    if (!m_RandomizeVolume) return 0.0f;
    return m_VolumeRangeMin + (m_VolumeRangeMax - m_VolumeRangeMin) * Engine::Random::Presentation::value();
}

// Copying the template afresh keeps offsets from piling up on a reused source: a template volume
// of 0.8 with an offset of -0.1 gives 0.7 on this play only.
void AudioEvent::SetUp(Engine::AudioSource* source) {
    EnsureTemplate();
    source->CopySettingsFrom(*mAudioSource);
    source->playOnAwake = false;
    source->clip = GetClip();
    // Pitch is drawn before volume.
    source->pitch += GetRandomizedRelativePitch();
    source->volume += GetRandomizedRelativeVolume();
}

void AudioEvent::Play(Engine::AudioSource* source) {
    if (!source) return;
    SetUp(source);
    if (m_Delay > 0.0f)
        source->PlayDelayed(m_Delay);
    else
        source->Play();
}

// The given delay replaces m_Delay and is not clamped here.
void AudioEvent::Play(Engine::AudioSource* source, float delay) {
    if (!source) return;
    SetUp(source);
    source->PlayDelayed(delay);
}

Engine::GameObject* AudioEvent::CreateEventObject(const std::string& name) {
    if (name.empty()) {
        Engine::Log::Error("AudioEvent names cannot be null or empty strings");
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Create(name);
    Engine::GameObject::DontDestroyOnLoad(object);
    // Added before Create adds the event component, so EnsureTemplate finds this source and adds
    // no second one.
    object->AddComponent<Engine::AudioSource>()->playOnAwake = false;
    return object;
}

} // namespace Halverd::AudioSystem
