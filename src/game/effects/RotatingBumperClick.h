// Clicks each time its node has turned by more than a threshold since the last click.
#pragma once
#include "engine/scene/Component.h"

namespace Halverd::AudioSystem {
class AudioEvent;
}

namespace Plonkett::Game::Effects {

class RotatingBumperClick : public Engine::Component {
public:
    /// Optional; loaded while this component lives.
    Halverd::AudioSystem::AudioEvent* m_ClickSound = nullptr;
    /// Degrees.
    int m_RotationThreshold = 5;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;

    /// The angle of the last click (or of enabling), in [0, 360).
    float lastRotation() const { return mLastRotation; }

private:
    float ZAngle() const;
    float mLastRotation = 0.0f;
};

} // namespace Plonkett::Game::Effects
