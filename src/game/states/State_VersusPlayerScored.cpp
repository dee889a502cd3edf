/*
 * Announces the scoring side, then resets the game logic for the next point and moves on when the
 * animation ends.
 */
#include "game/states/State_VersusPlayerScored.h"
#include "audio/AudioIds.h"
#include "engine/animation/Animator.h"
#include "engine/render/Label.h"
#include "engine/scene/NamedHandler.h"
#include "game/GameLogic.h"
#include "localization/Localization.h"

namespace Plonkett::Game {

using Halverd::Localization::Localization;

std::string VersusSideText(const char* path, bool leftPlayerScored) {
    // The side's name is looked up first and then inserted into the text found under `path`.
    return Localization::Format(path, Localization::Get(leftPlayerScored ? "leftsside" : "rightside"));
}

State_VersusPlayerScored::State_VersusPlayerScored() {
    ENGINE_HANDLER(Evt_AnimComplete);
}

void State_VersusPlayerScored::UpdateLabel(bool leftPlayerScored) {
    if (m_MainLabel) m_MainLabel->SetText(VersusSideText("sideScored", leftPlayerScored));
}

void State_VersusPlayerScored::StateEnter(const StateList& destination, const StateList& origin) {
    BasicFSMState::StateEnter(destination, origin);
    AudioIds::Play2D(AudioIds::PointScored);
    // Its animation starts with the object and ends the state; without one it moves on at once.
    if (!GetComponent<Engine::Animator>()) Evt_AnimComplete();
}

void State_VersusPlayerScored::Evt_AnimComplete() {
    if (GameLogic* logic = GameLogic::Instance()) {
        // Raised before Reset(), so the reset already sees that the match goes on and keeps the
        // points.
        logic->ContinueInProgress = true;
        logic->Reset();
    }
    if (m_NextState) Root()->SetState(m_NextState);
}

} // namespace Plonkett::Game
