// Listener registration with the runtime's audio system.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

AudioListener::~AudioListener() {
    if (mSystem) mSystem->RemoveListener(this);
}

void AudioListener::OnEnable() {
    mSystem = AudioSystem::current();
    if (mSystem) mSystem->AddListener(this);
}

void AudioListener::OnDisable() {
    if (mSystem) mSystem->RemoveListener(this);
    mSystem = nullptr;
}

} // namespace Engine
