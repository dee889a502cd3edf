// A golf hole: the puck rolling into it is drawn to its centre, sinks out of sight under its cover,
// scores, and comes out of one of its exits along the exit's up direction. One puck at a time; the hole
// leaves the field only once a held puck is out again, and a puck held when the hole is switched off is
// let go at once, full size.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/base/Vector3.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include "game/obstacles/ObstacleSound.h"
#include <vector>

namespace Engine {
class GameObject;
class SpriteRenderer;
} // namespace Engine

namespace Plonkett::Game {
class Puck;
}

namespace Plonkett::Game::Obstacles {

class GolfHole : public GenericSubObjectItemAbstract {
public:
    enum class GolfHoleState { Idle = 0, Capturing = 1, Dropping = 2, ResetDelay = 3 };
    static constexpr int TransitionIn = Engine::Animator::StringToHash("TransitionIn");
    static constexpr int TransitionOut = Engine::Animator::StringToHash("TransitionOut");
    static constexpr int IdleIn = Engine::Animator::StringToHash("IdleIn");
    static constexpr int IdleOut = Engine::Animator::StringToHash("IdleOut");
    /// Scale of the puck at the bottom of the hole.
    static constexpr float SUNK_SCALE = 0.6f;
    /// Lock on top of the delay so a teleporter does not take the puck straight away.
    static constexpr float TELEPORT_LOCK = 0.7f;

    /// Not owned; the animator and cover may be absent.
    Engine::Animator* m_Animator = nullptr;
    Engine::SpriteRenderer* m_CoverSprite = nullptr;
    /// Exits; must not be empty. Not owned.
    std::vector<Engine::GameObject*> m_Destinations;
    float m_SnapTime = 0.2f;
    float m_DropTime = 0.2f;
    float m_TeleportDelay = 0.0f;
    ObstacleAudioEvent* m_BallDropSound = nullptr;

    GolfHole();
    void Init() override;
    void EnterObstacle() override;
    void ExitObstacle() override;
    /// End event of the "TransitionOut" clip.
    void Evt_AnimOutComplete() { SetObstacleState(GameObstacleState::Disabled); }
    /// Takes the puck (the hole's trigger rule); false when it was not taken.
    bool CapturePuck(Puck* puck);
    GolfHoleState State() const { return mState; }

protected:
    void Awake() override { LoadSounds({m_BallDropSound}); }
    void OnDestroy() override { UnloadSounds({m_BallDropSound}); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void PlayState(int id);
    void SetCover(bool on, float opacity);
    void LetGo();

    bool mInitedAsSubObject = false;
    GolfHoleState mState = GolfHoleState::Idle;
    Engine::Vector3 mPuckCaptureStartPoint;
    Puck* mPuckRef = nullptr;
    float mTimer = 0.0f;
};

} // namespace Plonkett::Game::Obstacles
