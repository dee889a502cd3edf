/*
 * Collects the lit targets and launches extra pucks once all are lit. Collisions go through
 * Strike, which finds the target, lights it and chooses between a ding and the multi-ball.
 * OnGameReset is the one way back to the dark state, used by Awake, by the controller's reset
 * event and by Update when one puck is left.
 */
#include "game/level/pinball/PinballTargetSet.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "localization/Localization.h"
#include <algorithm>

namespace Plonkett::Game::Level::Pinball {

void PinballTargetSet::Awake() {
    mActiveTargets.reserve(m_Targets.size());
    if ((mLogic = GameLogic::Instance())) mResetToken = mLogic->OnReset.Add([this] { OnGameReset(); });
    OnGameReset();
    Obstacles::LoadSounds({m_DingSound, m_MultiballSound});
}

void PinballTargetSet::OnDestroy() {
    // The stored pointer is compared with the live instance before use, because the controller may
    // be gone before this set is destroyed.
    if (mLogic && GameLogic::Instance() == mLogic) mLogic->OnReset.Remove(mResetToken);
    Obstacles::UnloadSounds({m_DingSound, m_MultiballSound});
}

void PinballTargetSet::OnEnable() {
    if (GameLogic::CurrentGameMode() == GameMode::LeftVsRight) gameObject()->SetActive(false);
}

void PinballTargetSet::OnGameReset() {
    mMultiTriggered = false;
    mActiveTargets.clear();
    for (Engine::Animator* target : m_Targets)
        if (target) target->Play(TargetIdle);
    StopAllRoutines(); // a launch under way ends
}

void PinballTargetSet::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Strike(collision.otherCollider());
}

void PinballTargetSet::Strike(Engine::Collider2D* struck) {
    if (!struck) return;
    // A target is recognised by the parent of the struck collider, so hits on other colliders of
    // the set light nothing.
    Engine::GameObject* holder = struck->gameObject()->parent();
    auto target = std::find_if(m_Targets.begin(), m_Targets.end(), [holder](const Engine::Animator* t) {
        return t && t->gameObject() == holder;
    });
    if (target == m_Targets.end()) return;
    // A lit target is ignored, so repeated hits on one cannot complete the row.
    if (std::find(mActiveTargets.begin(), mActiveTargets.end(), *target) != mActiveTargets.end()) return;
    (*target)->Play(TargetActive);
    mActiveTargets.push_back(*target);
    if (mActiveTargets.size() < m_Targets.size()) {
        Obstacles::PlaySound(m_DingSound);
        return;
    }
    // With every target lit, no strike gets past the check above until a reset, so a second
    // multi-ball cannot start over the first.
    StartMultiBall();
    Obstacles::PlaySound(m_MultiballSound);
}

void PinballTargetSet::StartMultiBall() {
    GameLogic* logic = GameLogic::Instance();
    if (!logic) return;
    logic->ShowInGameMessage(Halverd::Localization::Localization::Get("multiball"));
    mMultiTriggered = true;
    StartRoutine(LaunchPucks());
}

Engine::Routine PinballTargetSet::LaunchPucks() {
    for (int i = 0; i < MULTIBALL_PUCKS; ++i) {
        GameLogic* logic = GameLogic::Instance();
        if (logic && m_SpawnPoint) {
            const float x = Engine::Random::value() < 0.5f ? -1.0f : 1.0f;
            logic->AddPuck(m_SpawnPoint->transform().position(), {x, -1.0f});
        }
        // A standstill is waited out frame by frame before the interval is timed; losing the
        // controller also ends this wait.
        while (GameLogic::Instance() && !GameLogic::Instance()->IsMoving())
            co_await Engine::WaitForNextFrame{};
        co_await Engine::WaitForSeconds{LAUNCH_INTERVAL};
    }
}

void PinballTargetSet::Update() {
    const GameLogic* logic = GameLogic::Instance();
    // mMultiTriggered keeps ordinary play with one puck from clearing lit targets. The reset also
    // stops LaunchPucks, so falling to one puck during the launch cancels the pucks still to come.
    if (mMultiTriggered && logic && logic->ActivePucks().size() == 1) OnGameReset();
}

} // namespace Plonkett::Game::Level::Pinball
