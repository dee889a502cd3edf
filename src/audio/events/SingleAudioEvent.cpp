// The single-clip event kind.
#include "audio/events/SingleAudioEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Halverd::AudioSystem::Events {

SingleAudioEvent* SingleAudioEvent::Create(const std::string& name, std::shared_ptr<Engine::AudioClip> clip) {
    SingleAudioEvent* ev = AudioEvent::Create<SingleAudioEvent>(name);
    if (!ev) return nullptr;
    ev->m_Clip = std::move(clip);
    ev->OnValidate();
    return ev;
}

SingleAudioEvent* SingleAudioEvent::CreateDeferred(const std::string& name,
                                                   std::function<std::shared_ptr<Engine::AudioClip>()> make) {
    // Built with no clip, so validation sets an empty template clip and `make` is not run here.
    SingleAudioEvent* ev = Create(name, nullptr);
    if (ev) ev->mMake = std::move(make);
    return ev;
}

std::shared_ptr<Engine::AudioClip> SingleAudioEvent::GetClip() {
    // Sources are tried from cheapest to dearest: the fixed clip, the kept one, one still held by
    // a user, then a new one.
    if (!mMake) return m_Clip;
    if (mKept) return mKept;
    if (auto held = mMade.lock()) return held;
    auto clip = mMake();
    if (!clip) {
        // Dropping the maker sends later calls to m_Clip, which CreateDeferred left empty.
        mMake = nullptr;
        return nullptr;
    }
    // A clip of exactly 5 seconds is kept; a longer one is only watched through the weak pointer.
    if (clip->length() <= MAX_KEPT_SECONDS)
        mKept = clip;
    else
        mMade = clip;
    Engine::AudioSystem::PrepareToPlay(*clip);
    return clip;
}

void SingleAudioEvent::OnValidate() {
    AudioEvent::OnValidate();
    SetTemplateClip(m_Clip);
}

} // namespace Halverd::AudioSystem::Events
