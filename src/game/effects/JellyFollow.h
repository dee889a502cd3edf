// Carries the soft-body art on its node after a target (the puck) every physics step, keeping the offset
// it had at start; the soft body squashes when the target's motion changes and wobbles back.
#pragma once
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
class SoftBodySprite;
}

namespace Plonkett::Game {

class JellyFollow : public Engine::Component {
public:
    /// When missing, the parent node.
    Engine::GameObject* m_FollowTarget = nullptr;
    /// Moves without any squash.
    bool m_ResetVelocity = false;

    void Start() override;
    void FixedUpdate() override;

private:
    void Follow();
    Engine::SoftBodySprite* mSoftBody = nullptr;
    Engine::Vector3 mInitialOffset;
};

} // namespace Plonkett::Game
