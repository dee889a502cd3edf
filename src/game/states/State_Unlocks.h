// Reveals the levels unlocked during the round, one after another: the thumbnail shows locked, turns
// unlocked at the animation's reveal point with fireworks, and the next reveal follows. Passes straight
// on when the round unlocked nothing.
#pragma once
#include "fsm/BasicFSM.h"
#include "game/GameUnlockItem.h"
#include <vector>

namespace Engine {
class Animator;
class ParticleSystem;
} // namespace Engine

namespace Plonkett::UI {
class AnimatedModalBlocker;
}

namespace Plonkett::Game {

class LevelRevealThumbnail;
class TouchTracker;

class State_Unlocks : public Corvane::Utils::BasicFSM::BasicFSMState {
public:
    State_Unlocks();

    UI::AnimatedModalBlocker* m_ModalBlocker = nullptr;
    TouchTracker* m_TouchTracker = nullptr;
    Engine::Animator* m_Animator = nullptr;
    LevelRevealThumbnail* m_LevelThumbnailStack = nullptr;
    Engine::ParticleSystem* m_Fireworks = nullptr;
    BasicFSMState* m_NextState = nullptr;

    void StateEnter(const StateList& destination, const StateList& origin) override;

    void Evt_AnimationRevealPoint();
    void Evt_AnimationComplete();

    const GameUnlockItem& currentUnlock() const { return mCurrentUnlock; }

private:
    void ShowNextReward();
    std::vector<GameUnlockItem> mUnlocks;
    GameUnlockItem mCurrentUnlock;
};

} // namespace Plonkett::Game
