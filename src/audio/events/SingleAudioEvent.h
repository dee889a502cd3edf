// An audio event that always plays one fixed clip.
#pragma once
#include "audio/AudioEvent.h"
#include <functional>

namespace Halverd::AudioSystem::Events {

class SingleAudioEvent : public AudioEvent {
public:
    /// May be empty: the event then plays silence through the engine.
    std::shared_ptr<Engine::AudioClip> m_Clip;

    /// A new, unregistered event object holding `clip`; null for an empty name.
    static SingleAudioEvent* Create(const std::string& name, std::shared_ptr<Engine::AudioClip> clip);

    /// The clip is made by `make` on the first GetClip (long loops most runs never play).
    static SingleAudioEvent* CreateDeferred(const std::string& name,
                                            std::function<std::shared_ptr<Engine::AudioClip>()> make);
    std::shared_ptr<Engine::AudioClip> GetClip() override;
    /// True while the clip waits to be made.
    bool deferred() const { return static_cast<bool>(mMake); }
    void OnValidate() override;

private:
    std::function<std::shared_ptr<Engine::AudioClip>()> mMake;
};

} // namespace Halverd::AudioSystem::Events
