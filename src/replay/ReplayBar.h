// The replay bar: pause, 2x, 4x and leave along the bottom of the screen while a replay plays, with the
// replay's time; a shield behind it keeps taps off the round's own panels, and the back key leaves.
// While the replay is held (paused or at its end) no frame runs, so the bar reads its keys and taps
// itself from the frame gate (ReadHeldInput).
#pragma once
#include "core/IInputReceiver.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Label;
} // namespace Engine

namespace Plonkett::Replay {

class ReplayBar : public Engine::Component, public Corvane::Utils::Input::IInputReceiver {
public:
    /// Above the overlays: a replay's viewer reaches nothing beneath the bar.
    static constexpr int INPUT_PRIORITY = 10;

    Engine::Button* m_PauseButton = nullptr;
    Engine::Button* m_Speed2Button = nullptr;
    Engine::Button* m_Speed4Button = nullptr;
    Engine::Button* m_LeaveButton = nullptr;
    Engine::Label* m_PauseLabel = nullptr;
    Engine::Label* m_TimeLabel = nullptr;

    ReplayBar();
    void Evt_PauseClick();
    void Evt_Speed2Click();
    void Evt_Speed4Click();
    void Evt_LeaveClick();

    bool ProcessInput() override;
    /// While no frame runs: the keys and taps of the live bar, and its texts brought up to date.
    static void ReadHeldInput();
    /// The time text: played and total seconds of the tape as m:ss.
    static std::string TimeText(double played, double total);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Refresh();
    static inline ReplayBar* sLive = nullptr;
};

} // namespace Plonkett::Replay
