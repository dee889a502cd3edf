// An animated piece of a composite obstacle; takes the animator on its own node when none is set.
#pragma once
#include "game/obstacles/utils/TransitionPiece.h"

namespace Plonkett::Game::Obstacles::Utils {

class BasicTransitionSubObject : public TransitionPiece {
protected:
    void Awake() override {
        if (!m_Animator) m_Animator = GetComponent<Engine::Animator>();
    }
};

} // namespace Plonkett::Game::Obstacles::Utils
