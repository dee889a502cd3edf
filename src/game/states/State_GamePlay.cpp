/*
 * Keeps the pucks moving while this state is active and watches for reasons to stop. The P key,
 * the back key and lost focus go through Pause, which frees the zones and then calls Leave;
 * released zones call Leave straight from Update. During a replay the player's own pause inputs
 * are ignored and the recorded pauses take their place.
 */
#include "game/states/State_GamePlay.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/TouchTracker.h"
#include "replay/RoundReplay.h"

namespace Plonkett::Game {

void State_GamePlay::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    if (m_GameLogic) m_GameLogic->SetIsMoving(true);
    if (m_PausedNote) m_PausedNote->SetActive(false);
    AudioIds::Play2D(AudioIds::CountDown2);
}

void State_GamePlay::StateExit() {
    BasicFSMState::StateExit();
    if (m_GameLogic) m_GameLogic->SetIsMoving(false);
}

void State_GamePlay::Update() {
    // A replay pauses where its player did, and only there.
    const bool replay = Replay::RoundReplay::Playing();
    if (replay ? Replay::RoundReplay::PauseDue(false) : Engine::Input::GetKeyDown(Engine::KeyCode::P)) {
        Pause();
        // Pause may already have switched states; going on would find the zones it freed and leave
        // a second time.
        return;
    }
    if (m_TouchTracker && !m_TouchTracker->LeftPressed() && !m_TouchTracker->RightPressed() &&
        m_ReleasedState)
        Leave();
}

void State_GamePlay::OnEnable() {
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Default,
                                                  true);
}

void State_GamePlay::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
}

bool State_GamePlay::ProcessInput() {
    // The press is not taken during a replay, so it is not used up here.
    if (Replay::RoundReplay::Playing()) return false;
    if (!Engine::Input::backKeyDown() && !Engine::Input::GetPadButtonDown(Engine::PadButton::Start))
        return false;
    Pause();
    return true;
}

void State_GamePlay::Leave() {
    if (m_PausedNote) m_PausedNote->SetActive(true);
    Root()->SetState(m_ReleasedState);
}

void State_GamePlay::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && gameObject()->activeInHierarchy() && !Replay::RoundReplay::Playing()) Pause(true);
}

void State_GamePlay::Pause(bool atFrameStart) {
    // The tape is told first, while play is still the current state.
    Replay::RoundReplay::PlayPaused(atFrameStart);
    if (m_TouchTracker) m_TouchTracker->Clear();
    // Without a released state the zones are still freed, but play is not left.
    if (m_ReleasedState) Leave();
}

} // namespace Plonkett::Game
