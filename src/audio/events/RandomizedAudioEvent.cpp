// The randomized event kind: chance of silence, then a uniform pick from the list.
#include "audio/events/RandomizedAudioEvent.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"

namespace Halverd::AudioSystem::Events {

RandomizedAudioEvent*
RandomizedAudioEvent::Create(const std::string& name,
                             const std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
    // AudioEvent::Create gives null when the object cannot be made, and the null is passed on
    // before any field is touched.
    RandomizedAudioEvent* ev = AudioEvent::Create<RandomizedAudioEvent>(name);
    if (!ev) return nullptr;
    ev->m_Clips = clips;
    // Must follow the assignment of m_Clips: validation takes the template clip from the front of
    // the list, which is still empty before it.
    ev->OnValidate();
    return ev;
}

std::shared_ptr<Engine::AudioClip> RandomizedAudioEvent::GetClip() {
    if (m_Clips.empty()) return nullptr;
    // With >= a chance of 0 stays silent even on a draw of exactly 0.
    if (m_PlaybackChance < 1.0f && Engine::Random::Presentation::value() >= m_PlaybackChance) return nullptr;
    if (m_Clips.size() == 1) return m_Clips.front();
    return m_Clips[static_cast<size_t>(
        Engine::Random::Presentation::Range(0, static_cast<int>(m_Clips.size())))];
}

void RandomizedAudioEvent::OnValidate() {
    AudioEvent::OnValidate();
    SetTemplateClip(m_Clips.empty() ? nullptr : m_Clips.front());
    m_PlaybackChance = Engine::Mathf::Clamp01(m_PlaybackChance);
}

} // namespace Halverd::AudioSystem::Events
