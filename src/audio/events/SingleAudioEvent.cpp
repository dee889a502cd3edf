// The single-clip event kind.
#include "audio/events/SingleAudioEvent.h"

namespace Halverd::AudioSystem::Events {

SingleAudioEvent* SingleAudioEvent::Create(const std::string& name, std::shared_ptr<Engine::AudioClip> clip) {
    SingleAudioEvent* ev = AudioEvent::Create<SingleAudioEvent>(name);
    if (!ev) return nullptr;
    ev->m_Clip = std::move(clip);
    ev->OnValidate();
    return ev;
}

void SingleAudioEvent::OnValidate() {
    AudioEvent::OnValidate();
    SetTemplateClip(m_Clip);
}

} // namespace Halverd::AudioSystem::Events
