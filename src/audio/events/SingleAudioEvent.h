// An audio event that always plays one fixed clip.
#pragma once
#include "audio/AudioEvent.h"

namespace Halverd::AudioSystem::Events {

class SingleAudioEvent : public AudioEvent {
public:
    /// May be empty: the event then plays silence through the engine.
    std::shared_ptr<Engine::AudioClip> m_Clip;

    /// A new, unregistered event object holding `clip`; null for an empty name.
    static SingleAudioEvent* Create(const std::string& name, std::shared_ptr<Engine::AudioClip> clip);

    std::shared_ptr<Engine::AudioClip> GetClip() override { return m_Clip; }
    void OnValidate() override;
};

} // namespace Halverd::AudioSystem::Events
