// A bumper piece: an animated piece that also plays a sound as it comes in and goes out.
#pragma once
#include "game/obstacles/ObstacleSound.h"
#include "game/obstacles/utils/TransitionPiece.h"

namespace Plonkett::Game::Obstacles {

class BasicBumper : public Utils::TransitionPiece {
public:
    /// Optional; not owned (events live in the audio rig's banks).
    ObstacleAudioEvent* m_TransitionInSound = nullptr;
    ObstacleAudioEvent* m_TransitionOutSound = nullptr;

protected:
    void Awake() override { LoadSounds({m_TransitionInSound, m_TransitionOutSound}); }
    void OnDestroy() override { UnloadSounds({m_TransitionInSound, m_TransitionOutSound}); }
    void OnTransitionIn() override { PlaySound(m_TransitionInSound); }
    void OnTransitionOut() override { PlaySound(m_TransitionOutSound); }
};

} // namespace Plonkett::Game::Obstacles
