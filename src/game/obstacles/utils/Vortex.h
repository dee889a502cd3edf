// A force field pulling bodies towards its centre, strongest at the centre and falling off along its
// curve with the squared distance relative to the squared radius of its circle.
#pragma once
#include "game/obstacles/utils/ForceFieldPiece.h"

namespace Engine {
class CircleCollider2D;
}

namespace Plonkett::Game::Obstacles::Utils {

class Vortex : public ForceFieldPiece {
public:
    /// The trigger area; its radius in its own units scales the fall-off. Not owned.
    Engine::CircleCollider2D* m_CircleCollider = nullptr;

    Engine::Vector2 ForceAt(Engine::Vector2 position) const override;
};

} // namespace Plonkett::Game::Obstacles::Utils
