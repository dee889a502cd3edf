// Bank ownership of the event objects it was built with.
#include "audio/AudioEventBank.h"
#include "engine/core/Runtime.h"

namespace Halverd::AudioSystem {

AudioEventBank::AudioEventBank(std::string name) {
    SetName(std::move(name));
}

AudioEventBank::~AudioEventBank() {
    if (!Engine::Runtime::current()) return;
    for (auto& object : mOwnedObjects)
        if (Engine::GameObject* g = object.get()) Engine::GameObject::DestroyImmediate(g);
}

void AudioEventBank::Add(AudioEvent* ev, bool owned) {
    m_Events.emplace_back(ev);
    if (owned && ev) mOwnedObjects.emplace_back(ev->gameObject());
}

} // namespace Halverd::AudioSystem
