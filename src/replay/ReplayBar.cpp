/*
 * Turns the viewer's clicks, keys and taps into calls on ReplayWatch and shows the resulting
 * state. Input comes in by two ways that end in the same Evt_ handlers: button clicks and
 * ProcessInput, or ReadHeldInput while the replay is held. The bar stores no playback state of its
 * own; Refresh reads it afresh from ReplayWatch and RoundReplay after a click and on each Update.
 * The static sLive is how ReadHeldInput, which has no object, finds the enabled bar.
 */
#include "replay/ReplayBar.h"
#include "core/InputManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "replay/ReplayWatch.h"
#include "replay/RoundReplay.h"
#include "ui/MenuStyle.h"
#include <fmt/format.h>

namespace Plonkett::Replay {

using Halverd::Localization::Localization;

ReplayBar::ReplayBar() {
    ENGINE_HANDLER(Evt_PauseClick);
    ENGINE_HANDLER(Evt_Speed2Click);
    ENGINE_HANDLER(Evt_Speed4Click);
    ENGINE_HANDLER(Evt_LeaveClick);
}

void ReplayBar::OnEnable() {
    sLive = this;
    Corvane::Utils::Input::InputManager::Register(this, INPUT_PRIORITY, true);
    Refresh();
}

void ReplayBar::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
    // Cleared only if it still points here, so that a bar disabled after another one was enabled
    // doesn't take away the newer one.
    if (sLive == this) sLive = nullptr;
}

void ReplayBar::OnDestroy() {
    if (sLive == this) sLive = nullptr;
}

void ReplayBar::Evt_PauseClick() {
    // At the end of the tape there is nothing to pause or resume, so the click changes nothing but
    // the refreshed texts.
    if (!ReplayWatch::Ended()) ReplayWatch::SetPaused(!ReplayWatch::Paused());
    Refresh();
}

void ReplayBar::Evt_Speed2Click() {
    // A second click on the speed in force goes back to normal: 1 to 2, 2 to 1, and from 4
    // straight to 2.
    ReplayWatch::SetSpeed(ReplayWatch::Speed() == 2 ? 1 : 2);
    Refresh();
}

void ReplayBar::Evt_Speed4Click() {
    ReplayWatch::SetSpeed(ReplayWatch::Speed() == 4 ? 1 : 4);
    Refresh();
}

void ReplayBar::Evt_LeaveClick() {
    if (ReplayWatch::Watching())
        ReplayWatch::Leave();
    else if (Engine::Runtime* runtime = Engine::Runtime::current())
        runtime->RequestQuit(); // a replay from the command line ends the run
}

bool ReplayBar::ProcessInput() {
    if (Engine::Input::backKeyDown()) {
        Evt_LeaveClick();
        return true;
    }
    // P pauses as it does in play; Space and Enter press the focused button of the bar.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::P)) {
        Evt_PauseClick();
        return true;
    }
    return false;
}

void ReplayBar::Update() {
    Refresh();
}

namespace {

// Hit test done by hand for ReadHeldInput: a mouse press or a touch that began this frame counts
// when it falls inside the button's rectangle. A null button or one hidden in the hierarchy is
// never tapped.
bool Tapped(const Engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return false;
    const Engine::RectTransform* rect = Engine::RectTransform::Of(button->gameObject());
    auto inside = [rect](Engine::Vector2 screen) {
        Engine::Vector2 local;
        if (!rect || !rect->ScreenPointToLocalPoint(screen, nullptr, local)) return false;
        return rect->rect().Contains(local);
    };
    if (Engine::Input::GetMouseButtonDown(0) && inside(Engine::Input::mousePosition())) return true;
    for (const Engine::Touch& touch : Engine::Input::touches())
        if (touch.phase == Engine::TouchPhase::Began && inside(touch.position)) return true;
    return false;
}

} // namespace

void ReplayBar::ReadHeldInput() {
    ReplayBar* bar = sLive;
    // Only a held replay is handled here; otherwise the presses are left to ProcessInput and the
    // buttons, and a pause toggled by both would cancel itself out.
    if (!bar || !(ReplayWatch::Paused() || ReplayWatch::Ended())) return;
    // The else-if chain lets one call run at most one action, with leaving ahead of pausing and
    // pausing ahead of the speeds.
    if (Engine::Input::backKeyDown() || Tapped(bar->m_LeaveButton))
        bar->Evt_LeaveClick();
    else if (Engine::Input::GetKeyDown(Engine::KeyCode::P) ||
             Engine::Input::GetKeyDown(Engine::KeyCode::Space) ||
             Engine::Input::GetKeyDown(Engine::KeyCode::Return) || Tapped(bar->m_PauseButton))
        bar->Evt_PauseClick();
    else if (Tapped(bar->m_Speed2Button))
        bar->Evt_Speed2Click();
    else if (Tapped(bar->m_Speed4Button))
        bar->Evt_Speed4Click();
    bar->Refresh();
}

std::string ReplayBar::TimeText(double played, double total) {
    auto clock = [](double seconds) {
        // Fractions are cut off, not rounded, and anything not above zero shows as 0:00; 75.9
        // seconds gives 1:15.
        const long whole = seconds > 0.0 ? static_cast<long>(seconds) : 0;
        return fmt::format("{}:{:02}", whole / 60, whole % 60);
    };
    return Localization::Format("replay_time", clock(played), clock(total));
}

void ReplayBar::Refresh() {
    const bool ended = ReplayWatch::Ended();
    if (m_PauseLabel)
        m_PauseLabel->SetText(Localization::Get(ended                   ? "replay_ended"
                                                : ReplayWatch::Paused() ? "replay_play"
                                                                        : "replay_pause"));
    if (m_TimeLabel)
        m_TimeLabel->SetText(TimeText(RoundReplay::SecondsPlayed(), RoundReplay::SecondsOnTape()));
    const int speed = ReplayWatch::Speed();
    // The speed in force shows in the accent colour.
    auto mark = [](Engine::Button* button, bool on) {
        if (!button) return;
        const Engine::Color want = on ? UI::MenuStyle::Accent() : UI::MenuStyle::Panel();
        // Refresh runs on every Update, so an unchanged button is left alone. Comparing the normal
        // colour is enough because the three colours are set together here.
        if (button->m_Colors.normalColor == want) return;
        button->m_Colors.normalColor = want;
        button->m_Colors.highlightedColor = want;
        button->m_Colors.selectedColor = want;
        button->RefreshState();
    };
    mark(m_Speed2Button, speed == 2);
    mark(m_Speed4Button, speed == 4);
}

} // namespace Plonkett::Replay
