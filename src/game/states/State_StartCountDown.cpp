/*
 * Checks the zones every frame while animation events drive the label and the successful end, so
 * whichever comes first, a release or the last event, picks the next state.
 */
#include "game/states/State_StartCountDown.h"
#include "audio/AudioIds.h"
#include "engine/render/Label.h"
#include "engine/scene/NamedHandler.h"
#include "game/TouchTracker.h"
#include "localization/Localization.h"

namespace Plonkett::Game {

State_StartCountDown::State_StartCountDown() {
    ENGINE_HANDLER(Evt_AnimSetLabel);
    ENGINE_HANDLER(Evt_AnimPulseAxex);
    ENGINE_HANDLER(Evt_AnimComplete);
}

void State_StartCountDown::Update() {
    if (m_TouchTracker && !m_TouchTracker->BothPressed() && m_AbortState) Root()->SetState(m_AbortState);
}

void State_StartCountDown::Evt_AnimSetLabel(const std::string& key) {
    // A key of "3" looks up "countdown_3"; the tick sounds even without a label.
    if (m_CountDownLabel)
        m_CountDownLabel->SetText(Halverd::Localization::Localization::Get("countdown_" + key));
    AudioIds::Play2D(AudioIds::CountDown1);
}

void State_StartCountDown::Evt_AnimComplete() {
    if (m_SuccessState) Root()->SetState(m_SuccessState);
}

} // namespace Plonkett::Game
