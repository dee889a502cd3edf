/*
 * Carries a captured puck through a small state machine. A trigger contact leads to CapturePuck,
 * which locks the puck's motion; Update then slides it to the centre, shrinks it under the cover,
 * moves it to a random exit and, one update later, calls LetGo to undo the lock and the scale. The
 * hole's own state (mState) runs apart from the obstacle state read by the container, and an exit
 * requested during a capture waits for LetGo.
 */
#include "game/obstacles/GolfHole.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/Puck.h"

namespace Plonkett::Game::Obstacles {

GolfHole::GolfHole() {
    // The clip's end event arrives by this name. It is what turns Exiting into Disabled, which the
    // container waits for.
    RegisterHandler("Evt_AnimOutComplete", [this] { Evt_AnimOutComplete(); });
}

void GolfHole::PlayState(int id) {
    if (m_Animator) m_Animator->Play(id);
}

void GolfHole::SetCover(bool on, float opacity) {
    if (!m_CoverSprite) return;
    m_CoverSprite->gameObject()->SetActive(on);
    Engine::Color c = m_CoverSprite->color();
    c.a = opacity;
    m_CoverSprite->SetColor(c);
}

void GolfHole::Init() {
    GenericSubObjectItemAbstract::Init();
    mInitedAsSubObject = true;
}

void GolfHole::OnEnable() {
    // A hole claimed by a container starts in IdleOut and waits for EnterObstacle to play it in;
    // one that never had Init called starts in IdleIn.
    PlayState(mInitedAsSubObject ? IdleOut : IdleIn);
    mState = GolfHoleState::Idle;
    mPuckRef = nullptr;
}

void GolfHole::OnDisable() {
    // Switched off with a puck down the hole (a round reset): it must not stay small and locked.
    if (mPuckRef && mState != GolfHoleState::Idle) LetGo();
    SetCover(false, 0.0f);
}

void GolfHole::EnterObstacle() {
    SetObstacleState(GameObstacleState::Active);
    PlayState(TransitionIn);
}

void GolfHole::ExitObstacle() {
    SetObstacleState(GameObstacleState::Exiting);
    // With a puck still held the clip is put off: LetGo sees the Exiting state and plays it then.
    if (mState == GolfHoleState::Idle) PlayState(TransitionOut);
}

void GolfHole::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (other) CapturePuck(other->gameObject()->GetComponent<Puck>());
}

bool GolfHole::CapturePuck(Puck* puck) {
    if (!puck || mState != GolfHoleState::Idle) return false;
    mPuckRef = puck;
    mTimer = 0.0f;
    mState = GolfHoleState::Capturing;
    puck->SetMotionLocked(true);
    mPuckCaptureStartPoint = puck->transform().position();
    PlaySound(m_BallDropSound);
    if (GameLogic* logic = GameLogic::Instance()) logic->ApplyCollisionPoints(CollisionPointsType::Hard);
    return true;
}

// Needs a valid mPuckRef, which it leaves set; the Idle state is what marks the hole as free for
// the next puck.
void GolfHole::LetGo() {
    SetCover(false, 0.0f);
    mPuckRef->transform().SetLocalScale({1, 1, 1});
    mPuckRef->SetMotionLocked(false);
    if (m_TeleportDelay > 0.0f) mPuckRef->SetMotionDelay(m_TeleportDelay);
    if (ObstacleState() == GameObstacleState::Exiting) PlayState(TransitionOut);
    mState = GolfHoleState::Idle;
}

void GolfHole::Update() {
    const GameLogic* logic = GameLogic::Instance();
    // While the round is not moving, mTimer stands still and a held puck stays where it is.
    // Without a GameLogic the sequence runs on.
    if (!mPuckRef || (logic && !logic->IsMoving())) return;
    mTimer += Engine::Time::deltaTime();
    switch (mState) {
    case GolfHoleState::Capturing: {
        // A snap time of zero or less gives t = 1 at once and avoids the division. With 0.2 s, a
        // timer of 0.05 gives t = 0.25, a quarter of the way to the centre.
        const float t = Engine::Mathf::Clamp01(m_SnapTime > 0.0f ? mTimer / m_SnapTime : 1.0f);
        const Engine::Vector3 c = transform().position();
        const Engine::Vector3 s = mPuckCaptureStartPoint;
        mPuckRef->ForcePosition({s.x + (c.x - s.x) * t, s.y + (c.y - s.y) * t, s.z});
        if (t >= 1.0f) {
            SetCover(true, 0.0f);
            mState = GolfHoleState::Dropping;
            mTimer = 0.0f;
        }
        break;
    }
    case GolfHoleState::Dropping: {
        const float p = Engine::Mathf::Clamp01(m_DropTime > 0.0f ? mTimer / m_DropTime : 1.0f);
        SetCover(true, p);
        // Halfway through the drop, p = 0.5 gives a scale of 0.8.
        const float scale = Engine::Mathf::Lerp(1.0f, SUNK_SCALE, p);
        mPuckRef->transform().SetLocalScale({scale, scale, 1});
        if (p >= 1.0f && !m_Destinations.empty()) {
            Engine::GameObject* exit = m_Destinations[static_cast<size_t>(
                Engine::Random::Range(0, static_cast<int>(m_Destinations.size())))];
            // Set before the puck is moved, so the lock already holds when it appears at the exit.
            // With no delay it is 0.7.
            mPuckRef->TeleportLock = m_TeleportDelay + TELEPORT_LOCK;
            mPuckRef->ForcePosition(exit->transform().position());
            const Engine::Vector3 up = exit->transform().up();
            mPuckRef->ForceDirection({up.x, up.y});
            mState = GolfHoleState::ResetDelay;
        }
        break;
    }
    case GolfHoleState::ResetDelay:
        LetGo();
        break;
    case GolfHoleState::Idle:
        break;
    }
}

} // namespace Plonkett::Game::Obstacles
