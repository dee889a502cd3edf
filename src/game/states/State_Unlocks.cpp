/*
 * Works through a private queue of the round's unlocks. ShowNextReward() takes the front item and
 * starts its animation, whose reveal event updates the thumbnail and whose completion event either
 * takes the next item or leaves for the next state.
 */
#include "game/states/State_Unlocks.h"
#include "audio/AudioIds.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/NamedHandler.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/LevelRevealThumbnail.h"
#include "game/TouchTracker.h"
#include "ui/AnimatedModalBlocker.h"

namespace Plonkett::Game {

namespace {
GameLevelId LevelOf(const GameUnlockItem& item) {
    // An id that does not parse as a level becomes None instead of failing.
    return ParseGameLevelId(item.Id).value_or(GameLevelId::None);
}
} // namespace

State_Unlocks::State_Unlocks() {
    ENGINE_HANDLER(Evt_AnimationRevealPoint);
    ENGINE_HANDLER(Evt_AnimationComplete);
}

void State_Unlocks::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    GameLogic* logic = GameLogic::Instance();
    GameState* round = logic ? logic->GetGameState() : nullptr;
    if (!round || round->UnlockedItems.empty()) {
        if (m_NextState) Root()->SetState(m_NextState);
        return;
    }
    if (m_ModalBlocker) m_ModalBlocker->Show();
    if (m_TouchTracker) m_TouchTracker->Clear();
    // A copy, so clearing the round's list below leaves this queue intact; the clearing keeps the
    // same unlocks from being shown again on a later entry.
    mUnlocks = round->UnlockedItems;
    ShowNextReward();
    round->UnlockedItems.clear();
}

void State_Unlocks::ShowNextReward() {
    // The queue must not be empty here; both callers check that first.
    mCurrentUnlock = mUnlocks.front();
    mUnlocks.erase(mUnlocks.begin());
    if (mCurrentUnlock.Type != GameUnlockItemType::Level) return;
    if (m_LevelThumbnailStack) m_LevelThumbnailStack->UpdateDisplay(LevelOf(mCurrentUnlock), true, false);
    AudioIds::Play2D(AudioIds::PostGameSlideIn);
    if (m_Animator && m_Animator->isActiveAndEnabled()) {
        m_Animator->Play("RevealLevel");
    } else {
        // Without the animation the reveal completes at once.
        Evt_AnimationRevealPoint();
        // This calls back into ShowNextReward() while items remain, so without an animator the
        // whole queue is worked off before the first call returns.
        Evt_AnimationComplete();
    }
}

void State_Unlocks::Evt_AnimationRevealPoint() {
    if (mCurrentUnlock.Type == GameUnlockItemType::Level && m_LevelThumbnailStack)
        m_LevelThumbnailStack->UpdateDisplay(LevelOf(mCurrentUnlock), false, false);
    if (m_Fireworks) {
        // Particles left from the previous reveal are removed so that each burst starts afresh.
        m_Fireworks->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        m_Fireworks->Play(true);
    }
    AudioIds::Play2D(AudioIds::Unlock);
}

void State_Unlocks::Evt_AnimationComplete() {
    if (mUnlocks.empty()) {
        if (m_NextState) Root()->SetState(m_NextState);
    } else {
        ShowNextReward();
    }
}

} // namespace Plonkett::Game
