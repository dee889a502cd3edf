// A force field pushing bodies along its own up direction; its origin is the windy end: the push
// follows its curve from there to one box height further up.
#pragma once
#include "game/obstacles/utils/ForceFieldPiece.h"

namespace Engine {
class BoxCollider2D;
}

namespace Plonkett::Game::Obstacles::Utils {

class WindTunnel : public ForceFieldPiece {
public:
    /// The trigger area; its height in its own units scales the fall-off. Not owned.
    Engine::BoxCollider2D* m_BoxCollider = nullptr;

    Engine::Vector2 ForceAt(Engine::Vector2 position) const override;
};

} // namespace Plonkett::Game::Obstacles::Utils
