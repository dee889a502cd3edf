// A scripted headless round on the Original level: two fingers hold the touch zones and follow the
// puck, and the round's obstacles come in, play and are passed.
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "fsm/BasicFSM.h"
#include "game/Puck.h"
#include "game/SummaryContinuePanel.h"
#include "game/SummaryScorePanel.h"
#include "game/obstacles/ObstacleRound.h"
#include "game/states/State_GameSummary.h"
#include <set>
#include <string>

using namespace Engine;
using namespace Plonkett::Game;

namespace {

class OriginalObstaclesRoundTest : public Testing::ObstacleRoundTest {
protected:
    Vector2 Screen(float x, float y) const {
        const Vector3 p = logic()->GameCamera()->WorldToScreenPoint({x, y, 0});
        return {p.x, p.y};
    }
    /// Both fingers follow the puck's height on their own half; lifted and pressed again when play
    /// stands still, which is what starts (and restarts) a round.
    void BotFrame(int frame) {
        // After a lost round: decline the continue, and play again once the score has been tallied.
        if (auto* summary = dynamic_cast<State_GameSummary*>(logic()->m_StateMachine->CurrentState())) {
            if (summary->m_ContinuePanel->gameObject()->activeInHierarchy())
                summary->m_ContinuePanel->Event_OnCancelClick();
            else if (summary->m_ScorePanel->tallyDone())
                summary->m_ScorePanel->Evt_OnRestartClick();
        }
        float y = 0.0f;
        if (!logic()->ActivePucks().empty()) y = logic()->ActivePucks().front()->transform().position().y;
        if (frame % 240 == 0 && !logic()->IsMoving()) {
            for (int finger = 0; finger < 2; ++finger)
                Input::InjectTouchUp(finger, Screen(finger == 0 ? -6.0f : 6.0f, y));
            Step();
            for (int finger = 0; finger < 2; ++finger)
                Input::InjectTouchDown(finger, Screen(finger == 0 ? -6.0f : 6.0f, y));
        } else {
            for (int finger = 0; finger < 2; ++finger)
                Input::InjectTouchMove(finger, Screen(finger == 0 ? -6.0f : 6.0f, y));
        }
        Step();
    }
};

TEST_F(OriginalObstaclesRoundTest, ThreeDifferentObstaclesEnterAndArePassed) {
    StartRound();
    ASSERT_TRUE(logic()->inited());
    std::set<std::string> entered, passed;
    Obstacle* last = nullptr;
    int passedCount = state()->ObstaclesPassed();
    state()->OnObstaclesPassedChanged.Add([&] {
        if (state()->ObstaclesPassed() > passedCount && last) passed.insert(last->gameObject()->name());
        passedCount = state()->ObstaclesPassed();
    });
    for (int frame = 0; frame < 60 * 1200 && passed.size() < 3; ++frame) {
        BotFrame(frame);
        if (Obstacle* now = current()) {
            last = now;
            entered.insert(now->gameObject()->name());
            // Every obstacle keeps to the middle of the field.
            const Vector3 at = now->transform().position();
            ASSERT_LE(std::abs(at.x), 4.0f);
            ASSERT_LE(std::abs(at.y), 4.0f);
        }
    }
    EXPECT_GE(entered.size(), 3u);
    EXPECT_GE(passed.size(), 3u) << "passed so far: " << passed.size();
    EXPECT_GE(state()->ObstaclesFaced, 1);
}

} // namespace
