// Spins a node at a constant rate while the round animates, optionally in a random direction and
// from a random starting angle each time it is switched on.
#pragma once
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace Plonkett::Game::Obstacles::Utils {

class ConstantRotation : public Engine::Component {
public:
    enum class InitialRotation { NoChange = 0, Reset = 1, Random = 2 };

    /// Degrees per second about x, y, z.
    Engine::Vector3 RotationSpeed{0, 0, 1};
    bool m_RandomDirection = false;
    InitialRotation m_InitialRotation = InitialRotation::NoChange;
    /// Scales the spin; may be driven by the node's animation as "AnimationMultiplier".
    float AnimationMultiplier = 1.0f;

    ConstantRotation();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Vector3 mOrigSpeed;
    Engine::Vector3 mOrigRotation;
};

} // namespace Plonkett::Game::Obstacles::Utils
