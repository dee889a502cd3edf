// A 3D trigger volume that blends mixer snapshots when something enters it and blends back to the
// manager's default snapshots when it leaves. Which colliders reach it is left to the physics layers.
#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <vector>

namespace Halverd::AudioSystem {

class AudioSnapshotZone : public Engine::Component {
public:
    /// The blend of one mixer: its snapshots with one weight each.
    struct SnapshotGroup {
        Engine::Ref<Engine::AudioMixerGroup> Mixer;
        std::vector<Engine::AudioMixerSnapshot*> Snapshots;
        std::vector<float> Weights;
    };

    float m_EnterBlendDuration = 1.0f;
    int m_Priority = 0;
    bool m_ShowInSceneView = true;
    std::vector<SnapshotGroup> m_Snapshots;

    /// Blend time for entering and for leaving.
    float EnterBlendDuration() const { return m_EnterBlendDuration; }
    void SetEnterBlendDuration(float seconds) { m_EnterBlendDuration = seconds < 0.0f ? 0.0f : seconds; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    const std::vector<SnapshotGroup>& Snapshots() const { return m_Snapshots; }
    std::vector<SnapshotGroup>& Snapshots() { return m_Snapshots; }

    /// Makes the 3D collider beside it a trigger.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

private:
    /// The manager, when there is one and its zone mask holds this object's layer.
    class Audio* Listening() const;
};

} // namespace Halverd::AudioSystem
