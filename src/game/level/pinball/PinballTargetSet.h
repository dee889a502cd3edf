// A row of pinball targets: any body striking a target lights it; lighting the last one starts a
// multi-ball of four extra pucks launched from the spawn point one after another, 0.5 s of play apart.
// Once only one puck is left in play the multi-ball is over and the targets go dark. Single player only.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/obstacles/ObstacleSound.h"
#include <vector>

namespace Plonkett::Game {
class GameLogic;
}

namespace Plonkett::Game::Level::Pinball {

class PinballTargetSet : public Engine::Component {
public:
    static constexpr int TargetIdle = Engine::Animator::StringToHash("Idle");
    static constexpr int TargetActive = Engine::Animator::StringToHash("Active");
    static constexpr int MULTIBALL_PUCKS = 4;
    static constexpr float LAUNCH_INTERVAL = 0.5f;

    /// One per target; each one's node is the parent of that target's collider. Not owned.
    std::vector<Engine::Animator*> m_Targets;
    /// Where multi-ball pucks appear; not owned.
    Engine::GameObject* m_SpawnPoint = nullptr;
    Obstacles::ObstacleAudioEvent* m_DingSound = nullptr;
    Obstacles::ObstacleAudioEvent* m_MultiballSound = nullptr;

    bool MultiTriggered() const { return mMultiTriggered; }
    size_t LitCount() const { return mActiveTargets.size(); }
    /// Lights the target whose collider was struck (the collision rule).
    void Strike(Engine::Collider2D* struck);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void OnGameReset();
    void StartMultiBall();
    Engine::Routine LaunchPucks();

    std::vector<Engine::Animator*> mActiveTargets;
    bool mMultiTriggered = false;
    /// The controller whose OnReset this set listens to; not owned.
    GameLogic* mLogic = nullptr;
    Engine::EventToken mResetToken{};
};

} // namespace Plonkett::Game::Level::Pinball
