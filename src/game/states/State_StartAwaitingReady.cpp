/*
 * Polls the touch tracker each frame to update the prompts and rings, and moves to the count-down
 * once both zones are pressed. Input registration follows enabling and disabling, so the back key
 * reaches this state only while it is enabled. mLeavingScreen, cleared on entry and set by a
 * restart, blocks further button clicks while the exit animation plays.
 */
#include "game/states/State_StartAwaitingReady.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/NamedHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/MainMenuExit.h"
#include "game/Paddle.h"
#include "game/TouchTracker.h"
#include "game/states/StateAnimation.h"
#include "ui/AnimatedModalBlocker.h"

namespace Plonkett::Game {

State_StartAwaitingReady::State_StartAwaitingReady() {
    ENGINE_HANDLER(Evt_MenuBtnClick);
    ENGINE_HANDLER(Evt_RestartGameClick);
    ENGINE_HANDLER(Evt_AnimTransOutComplete);
}

void State_StartAwaitingReady::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    mLeavingScreen = false;
    // The last entry of `origin` tells where the flow came from; a count-down aborted by letting
    // go must keep the round as it was.
    const bool fromCountdown = !origin.empty() && origin.back() == m_ReadyCountdownState;
    if (m_ResetGame && !fromCountdown)
        if (GameLogic* logic = GameLogic::Instance()) logic->Reset();
    if (m_LeftTouchPanel) m_LeftTouchPanel->SetActive(true);
    if (m_RightTouchPanel) m_RightTouchPanel->SetActive(true);
    if (m_ModalBlocker) m_ModalBlocker->Clear();
}

void State_StartAwaitingReady::OnEnable() {
    BasicFSMState::OnEnable();
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Default,
                                                  true);
}

void State_StartAwaitingReady::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
    BasicFSMState::OnDisable();
}

void State_StartAwaitingReady::FollowPanel(bool held, Engine::GameObject* panel) {
    // The panel's own active flag serves as the memory of the last frame: it should be the
    // opposite of `held`, and only a mismatch needs work. The sound therefore plays once per
    // press, not every frame.
    if (!panel || panel->activeSelf() != held) return;
    panel->SetActive(!held);
    if (held) AudioIds::Play2D(AudioIds::TouchSide);
}

void State_StartAwaitingReady::PlaceRing(Engine::GameObject* ring, Engine::GameObject* panel,
                                         const Engine::GameObject* paddle) {
    // The caller must have checked that the game logic exists, since it is used here without a
    // test.
    GameLogic* logic = GameLogic::Instance();
    if (!ring || !paddle || !logic->GameCamera()) return;
    // The paddle lives in the game camera's world and the ring in the interface's, so the position
    // goes through screen pixels to get from one to the other.
    const Engine::Vector3 screen = logic->GameCamera()->WorldToScreenPoint(paddle->transform().position());
    // On the panel's plane in the interface's world (screen pixels for an overlay canvas).
    Engine::Vector3 world = Engine::RectTransform::ScreenToWorld({screen.x, screen.y}, m_UICamera);
    world.z = (panel ? panel : ring)->transform().position().z;
    ring->transform().SetPosition(world);
}

void State_StartAwaitingReady::Update() {
    if (!m_TouchTracker) return;
    // While leaving, a zone counts as released, which brings its panel back.
    FollowPanel(m_TouchTracker->LeftPressed() && !mLeavingScreen, m_LeftTouchPanel);
    FollowPanel(m_TouchTracker->RightPressed() && !mLeavingScreen, m_RightTouchPanel);
    GameLogic* logic = GameLogic::Instance();
    if (logic && !mLeavingScreen && logic->CurrentLevelData()) {
        GameLevel* level = logic->CurrentLevelData();
        PlaceRing(m_LeftRingAnim, m_LeftTouchPanel,
                  level->LeftPaddle ? level->LeftPaddle->gameObject() : nullptr);
        PlaceRing(m_RightRingAnim, m_RightTouchPanel,
                  level->RightPaddle ? level->RightPaddle->gameObject() : nullptr);
    }
    if (m_TouchTracker->BothPressed() && m_ReadyCountdownState) Root()->SetState(m_ReadyCountdownState);
}

void State_StartAwaitingReady::Evt_MenuBtnClick() {
    if (mLeavingScreen) return;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    MainMenuExit::Request();
}

void State_StartAwaitingReady::Evt_RestartGameClick() {
    if (mLeavingScreen) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    // Set before playing, since without the animation the completion handler runs inside this
    // call.
    mLeavingScreen = true;
    PlayOrFinish(gameObject(), "TransitionOut", [this] { Evt_AnimTransOutComplete(); });
}

void State_StartAwaitingReady::Evt_AnimTransOutComplete() {
    if (m_RestartState) Root()->SetState(m_RestartState);
}

bool State_StartAwaitingReady::ProcessInput() {
    if (!Engine::Input::backKeyDown()) return false;
    Evt_MenuBtnClick();
    // The key counts as taken even when the click was ignored during the exit.
    return true;
}

} // namespace Plonkett::Game
