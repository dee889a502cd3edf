// Idle audio sources kept for reuse, last returned first out. Each lives on its own inactive child
// object "AudioSource" while idle, which also silences it.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <vector>

namespace Halverd::AudioSystem::Internal {

class AudioSourcePool : public Engine::Component {
public:
    int m_DefaultCapacity = 32;
    int m_GrowSize = 1;
    bool m_HideSources = true;

    void Awake() override { Init(); }
    /// Raises a capacity of 0 or less to 1 and a negative grow size to 0.
    void OnValidate();

    int DefaultCapacity() const { return m_DefaultCapacity; }
    void SetDefaultCapacity(int capacity) { m_DefaultCapacity = capacity; }
    int GrowSize() const { return m_GrowSize; }
    void SetGrowSize(int size) { m_GrowSize = size < 0 ? 0 : size; }
    /// Sources created so far.
    int Capacity() const { return mCapacity; }
    /// Idle sources.
    int Remaining() const { return static_cast<int>(mPool.size()); }
    int Count() const { return Remaining(); }

    /// Creates the first DefaultCapacity sources; later calls do nothing.
    void Init();
    /// An idle source, activated; grows by GrowSize when none is idle; null when it may not grow.
    Engine::AudioSource* Get();
    /// Takes a source back (re-parented and deactivated); ignored before Init.
    void Return(Engine::AudioSource* source);

private:
    void CreateSource();
    bool mInitialized = false;
    int mCapacity = 0;
    std::vector<Engine::Ref<Engine::AudioSource>> mPool;
};

} // namespace Halverd::AudioSystem::Internal
