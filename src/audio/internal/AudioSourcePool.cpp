// Pooled source creation, hand-out and return.
#include "audio/internal/AudioSourcePool.h"
#include "audio/internal/AudioPlayback.h"
#include "engine/scene/GameObject.h"

namespace Halverd::AudioSystem::Internal {

void AudioSourcePool::OnValidate() {
    if (m_DefaultCapacity <= 0) m_DefaultCapacity = 1;
    if (m_GrowSize < 0) m_GrowSize = 0;
}

// Get calls this too, so the pool also fills when it is used before Awake. The flag is set first,
// and a second call creates nothing.
void AudioSourcePool::Init() {
    if (mInitialized) return;
    mInitialized = true;
    mPool.reserve(static_cast<size_t>(std::max(m_DefaultCapacity, 0)));
    for (int i = 0; i < m_DefaultCapacity; ++i)
        CreateSource();
}

void AudioSourcePool::CreateSource() {
    Engine::GameObject* object = Engine::GameObject::Create("AudioSource", gameObject());
    // Deactivated before the components are added, so that a new source starts out in the same
    // idle state as a returned one.
    object->SetActive(false);
    object->AddComponent<AudioPlayback>();
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->playOnAwake = false;
    mPool.emplace_back(source);
    ++mCapacity;
}

Engine::AudioSource* AudioSourcePool::Get() {
    Init();
    // Sources destroyed from outside are dropped rather than handed out.
    while (!mPool.empty() && !mPool.back())
        mPool.pop_back();
    if (mPool.empty()) {
        if (m_GrowSize <= 0) return nullptr;
        // With a grow size of 4, four sources are created, one is handed out below and three stay
        // idle for the next calls.
        for (int i = 0; i < m_GrowSize; ++i)
            CreateSource();
    }
    Engine::AudioSource* source = mPool.back().get();
    mPool.pop_back();
    source->gameObject()->SetActive(true);
    return source;
}

// A source must be returned once per Get, since the list is not searched for duplicates.
void AudioSourcePool::Return(Engine::AudioSource* source) {
    if (!mInitialized || !source) return;
    mPool.emplace_back(source);
    Engine::GameObject* object = source->gameObject();
    if (object->parent() != gameObject()) object->SetParent(gameObject());
    object->SetActive(false);
}

} // namespace Halverd::AudioSystem::Internal
