// Plays one audio event on its own audio source, optionally looping and optionally when enabled. The
// playback engine's limits, counts, delays and callbacks do not apply to it.
#pragma once
#include "audio/AudioEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Halverd::AudioSystem {

class AudioEventEmitter : public Engine::Component {
public:
    Engine::Ref<AudioEvent> m_Event;
    /// Copy the event's template settings onto the emitter's source before each play.
    bool m_UseEventSourceSettings = true;
    bool m_PlayOnAwake = true;
    bool m_Loop = false;

    AudioEvent* GetAudioEvent() const { return m_Event.get(); }
    void SetAudioEvent(AudioEvent* ev) { m_Event = ev; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    /// The emitter's source (found or added on Awake).
    Engine::AudioSource* Source() const { return mSource.get(); }

    void Awake() override;
    void OnEnable() override;

    /// Starts now; nothing without an event.
    void Play();
    /// Starts after `delay` seconds on the audio clock.
    void PlayDelayed(float delay);
    void Stop();

private:
    bool SetUp();
    Engine::Ref<Engine::AudioSource> mSource;
    float mSourceVolume = 1.0f;
    float mSourcePitch = 0.0f;
};

} // namespace Halverd::AudioSystem
