// A named list of audio events: the unit in which events are loaded into and unloaded from the playback
// engine's registry. A bank read from data owns the objects of the events it made.
#pragma once
#include "audio/AudioEvent.h"
#include "engine/scene/Object.h"
#include <memory>
#include <vector>

namespace Halverd::AudioSystem {

class AudioEventBank : public Engine::Object {
public:
    /// An empty bank; its name is the bank name that prefixes its event paths.
    explicit AudioEventBank(std::string name);
    /// Destroys the event objects this bank owns (those added with owned = true).
    ~AudioEventBank() override;

    /// Entries may be empty; loading skips them.
    std::vector<Engine::Ref<AudioEvent>> m_Events;
    const std::vector<Engine::Ref<AudioEvent>>& Events() const { return m_Events; }

    /// Appends an event; with `owned` its object dies with the bank.
    void Add(AudioEvent* ev, bool owned);

private:
    std::vector<Engine::Ref<Engine::GameObject>> mOwnedObjects;
};

} // namespace Halverd::AudioSystem
