/*
 * Shows the result of a versus match and takes one choice, menu or restart. UpdateLabel sets the
 * text and turns on the particles that InitState switched off, then StateEnter plays the sounds
 * and commits the progress. Both button handlers share mLeavingScreen, so the first click decides
 * and later ones are ignored.
 */
#include "game/states/State_VersusGameOver.h"
#include "audio/AudioIds.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"
#include "game/MainMenuExit.h"
#include "game/states/StateAnimation.h"
#include "game/states/State_VersusPlayerScored.h"
#include "persistence/ProgressSave.h"

namespace Plonkett::Game {

State_VersusGameOver::State_VersusGameOver() {
    ENGINE_HANDLER(Evt_MenuBtnClick);
    ENGINE_HANDLER(Evt_RestartGameClick);
    ENGINE_HANDLER(Evt_AnimTransOutComplete);
}

void State_VersusGameOver::InitState(Corvane::Utils::BasicFSM::BasicFSMRoot* root, BasicFSMState* parent) {
    BasicFSMState::InitState(root, parent);
    for (Engine::ParticleSystem* p : {m_LeftParticleSystem, m_RightParticleSystem})
        if (p) p->gameObject()->SetActive(false);
}

void State_VersusGameOver::UpdateLabel(bool leftPlayerScored) {
    if (m_MainLabel) m_MainLabel->SetText(VersusSideText("sideWon", leftPlayerScored));
    // Both systems are turned on whichever side won; only the text depends on the winner.
    for (Engine::ParticleSystem* p : {m_LeftParticleSystem, m_RightParticleSystem})
        if (p) p->gameObject()->SetActive(true);
}

void State_VersusGameOver::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    AudioIds::Play2D(AudioIds::PointScored);
    AudioIds::Play2D(AudioIds::VersusGameOver);
    // Without this reset the buttons would stay dead in the next match after a restart.
    mLeavingScreen = false;
    ProgressSave::Commit("match end");
}

void State_VersusGameOver::Evt_MenuBtnClick() {
    if (mLeavingScreen) return;
    mLeavingScreen = true;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    MainMenuExit::Request();
}

void State_VersusGameOver::Evt_RestartGameClick() {
    if (mLeavingScreen) return;
    AudioIds::Play2D(AudioIds::ButtonClick);
    // Set before the animation starts, so a menu click while it plays has no effect.
    mLeavingScreen = true;
    PlayOrFinish(gameObject(), "TransitionOut", [this] { Evt_AnimTransOutComplete(); });
}

void State_VersusGameOver::Evt_AnimTransOutComplete() {
    if (m_RestartState) Root()->SetState(m_RestartState);
}

} // namespace Plonkett::Game
