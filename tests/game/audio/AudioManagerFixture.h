// A runtime with the offline audio output and an audio manager with a small pool, plus event makers.
#pragma once
#include "audio/Audio.h"
#include "audio/events/RandomizedAudioEvent.h"
#include "audio/events/SingleAudioEvent.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace Testing {

class AudioManagerTest : public AudioTest {
protected:
    using Audio = Halverd::AudioSystem::Audio;
    using SingleAudioEvent = Halverd::AudioSystem::Events::SingleAudioEvent;
    using RandomizedAudioEvent = Halverd::AudioSystem::Events::RandomizedAudioEvent;

    /// The manager with `capacity` pooled sources growing by `grow`; limit groups are set before its
    /// settings hook runs.
    Audio* MakeManager(int capacity = 4, int grow = 1, std::vector<Audio::LimitGroup> groups = {}) {
        Engine::BuildScope scope;
        managerObject = Engine::GameObject::Create("Audio");
        manager = managerObject->AddComponent<Audio>();
        manager->m_DefaultPoolCapacity = capacity;
        manager->m_DefaultPoolGrowSize = grow;
        manager->m_LimitGroups = std::move(groups);
        manager->OnAfterDeserialize();
        return manager;
    }
    /// A registered single event playing a constant clip of `seconds`.
    SingleAudioEvent* MakeEvent(const std::string& name, float seconds = 0.1f) {
        auto* ev = SingleAudioEvent::Create(name, ConstantClip(static_cast<int>(seconds * RATE), 0.5f));
        Audio::LoadEvent(ev);
        return ev;
    }
    /// Frames of the fixed 1/60 s step.
    void Frames(int n) { Step(n); }

    Engine::GameObject* managerObject = nullptr;
    Audio* manager = nullptr;
};

} // namespace Testing
