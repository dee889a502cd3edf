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

    /// Longest made clip the event keeps for good, in seconds; a longer one is held only by its users.
    static constexpr float MAX_KEPT_SECONDS = 5.0f;

    /// The clip is made by `make` when GetClip wants it and no clip made before is still held (music:
    /// most runs never play most pieces, and a piece whose scene has gone gives its memory back). A short
    /// clip (up to MAX_KEPT_SECONDS, such as a loop played on and off) is kept by the event, so it is
    /// made once; `make` must give the same clip every time. A null from `make` turns the event into a
    /// silent one for good.
    static SingleAudioEvent* CreateDeferred(const std::string& name,
                                            std::function<std::shared_ptr<Engine::AudioClip>()> make);
    std::shared_ptr<Engine::AudioClip> GetClip() override;
    /// True when the clip is made on demand.
    bool deferred() const { return static_cast<bool>(mMake); }
    void OnValidate() override;

private:
    std::function<std::shared_ptr<Engine::AudioClip>()> mMake;
    std::shared_ptr<Engine::AudioClip> mKept;
    std::weak_ptr<Engine::AudioClip> mMade;
};

} // namespace Halverd::AudioSystem::Events
