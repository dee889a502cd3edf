// An audio event that picks one of several clips at random on each play, with a chance of silence.
#pragma once
#include "audio/AudioEvent.h"
#include <vector>

namespace Halverd::AudioSystem::Events {

class RandomizedAudioEvent : public AudioEvent {
public:
    /// Chance in [0, 1] that a play yields a clip at all; validation clamps it.
    float m_PlaybackChance = 1.0f;
    /// Entries may be empty (a silent pick).
    std::vector<std::shared_ptr<Engine::AudioClip>> m_Clips;

    /// A new, unregistered event object with a copy of `clips`; null for an empty name.
    static RandomizedAudioEvent* Create(const std::string& name,
                                        const std::vector<std::shared_ptr<Engine::AudioClip>>& clips);

    float PlaybackChance() const { return m_PlaybackChance; }
    /// Stored unchanged; OnValidate clamps.
    void SetPlaybackChance(float chance) { m_PlaybackChance = chance; }

    /// None for an empty list or a failed chance; the draw for the chance is skipped at chance 1 and the
    /// index draw with a single clip.
    std::shared_ptr<Engine::AudioClip> GetClip() override;
    void OnValidate() override;
};

} // namespace Halverd::AudioSystem::Events
