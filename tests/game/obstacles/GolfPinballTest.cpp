// The golf hole (draw in, sink, score once, out of an exit; a held exit; let go when switched off) and
// the pinball table (flipper kick and swing, target set lighting, multi-ball of four pucks one after
// another that ends at one puck, and whose extra pucks can be lost without losing the round).
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Puck.h"
#include "game/level/pinball/PinballFlipper.h"
#include "game/level/pinball/PinballTargetSet.h"
#include "game/obstacles/GolfHole.h"
#include "game/obstacles/ObstacleRound.h"
#include "persistence/AppLogic.h"
#include "persistence/AppServices.h"
#include "prefabs/GolfPinballPieces.h"

using namespace Engine;
using namespace Plonkett::Game;
using namespace Plonkett::Game::Obstacles;
using namespace Plonkett::Game::Level::Pinball;
using HoleState = GolfHole::GolfHoleState;

namespace {

// The tests step in 0.1 s frames because the hole's phases fall on them: 0.2 s to draw the puck to
// the centre, 0.2 s to sink it, and one more frame to let it go at the exit. A changed duration or
// step length shifts the expected positions and scales.
class GolfTest : public Testing::ObstacleRoundTest {
protected:
    GolfHole* hole = nullptr;
    // Looked up anew on each call, so at least one puck must be in play.
    Puck* puck() const { return logic()->ActivePucks().front(); }
    /// A hole at (1, 1) with one exit at (4, 2) leading right, in a moving round, the puck caught at (2, 1).
    void StartCaught() {
        GameObject* g = nullptr;
        StartWithPieces([&g](GameObject* parent) {
            g = Plonkett::Scenes::MakeGolfHole(parent, "Hole", {1, 1}, {{{4, 2}, 0.0f}});
        });
        // The hole is initialised before it is told to enter, and half a second of moving play
        // follows so that its entry is over before the puck is put beside it.
        hole = g->GetComponent<GolfHole>();
        hole->Init();
        hole->EnterObstacle();
        logic()->SetIsMoving(true);
        Step(30);
        puck()->ForcePosition({2, 1, 0});
        // Read before the capture, because the points are given inside CapturePuck itself: the
        // first test finds 20 more without stepping a frame.
        points = state()->Points();
        ASSERT_TRUE(hole->CapturePuck(puck()));
    }
    float Scale() const { return puck()->transform().localScale().x; }
    int points = 0;
};

TEST_F(GolfTest, ThePuckIsDrawnInSinksScoresOnceAndLeavesByAnExit) {
    StartCaught();
    EXPECT_EQ(state()->Points(), points + 20);
    EXPECT_TRUE(puck()->MotionLocked());
    EXPECT_FALSE(hole->CapturePuck(puck())) << "one puck at a time";
    // The pull runs from x = 2 to x = 1 in 0.2 s, so the first frame ends at 1.5 and the second at
    // the centre, where the state changes to Dropping.
    runtime.Step(0.1f);
    EXPECT_NEAR(puck()->transform().position().x, 1.5f, 1e-3f) << "half way to the centre";
    runtime.Step(0.1f);
    EXPECT_NEAR(puck()->transform().position().x, 1.0f, 1e-3f);
    EXPECT_EQ(hole->State(), HoleState::Dropping);
    runtime.Step(0.1f);
    EXPECT_NEAR(Scale(), 0.8f, 1e-3f);
    // The scale falls by 0.2 a frame. The frame that reaches 0.6 also takes the puck to the exit
    // at x = 4, with the cover fully opaque by then.
    runtime.Step(0.1f);
    EXPECT_NEAR(Scale(), 0.6f, 1e-3f);
    EXPECT_TRUE(hole->m_CoverSprite->gameObject()->activeSelf());
    EXPECT_NEAR(hole->m_CoverSprite->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(puck()->transform().position().x, 4.0f, 1e-3f) << "moved to the exit";
    EXPECT_FLOAT_EQ(puck()->TeleportLock, 0.7f);
    runtime.Step(0.1f);
    EXPECT_EQ(hole->State(), HoleState::Idle);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(puck()->MotionLocked());
    EXPECT_FALSE(hole->m_CoverSprite->gameObject()->activeSelf());
    Step(2);
    const Vector2 v = puck()->Rigidbody()->velocity();
    EXPECT_GT(v.x, 9.0f) << "along the exit's up direction";
    // The same total as right after the capture: sinking and leaving add nothing.
    EXPECT_EQ(state()->Points(), points + 20);
}

TEST_F(GolfTest, ToldToExitWhileThePuckSinksItLeavesOnlyAfterLettingItGo) {
    StartCaught();
    // Half way through the pull, so the order to exit arrives while the hole still holds the puck.
    runtime.Step(0.1f);
    hole->ExitObstacle();
    logic()->SetIsMoving(false);
    // One second passes here, twice as long as the whole passage takes. If the hole's timing ran
    // on while play is stopped, the puck would be out by the end of this loop.
    for (int i = 0; i < 10; ++i)
        runtime.Step(0.1f);
    EXPECT_EQ(hole->State(), HoleState::Capturing) << "its timing stands while play is stopped";
    EXPECT_EQ(hole->ObstacleState(), GameObstacleState::Exiting);
    logic()->SetIsMoving(true);
    for (int i = 0; i < 4; ++i)
        runtime.Step(0.1f);
    EXPECT_EQ(hole->ObstacleState(), GameObstacleState::Exiting) << "the puck is still down the hole";
    runtime.Step(0.1f);
    EXPECT_FALSE(puck()->MotionLocked());
    Step(30);
    EXPECT_EQ(hole->ObstacleState(), GameObstacleState::Disabled);
}

TEST_F(GolfTest, SwitchedOffWithThePuckDownTheHoleItLetsItGoFullSize) {
    StartCaught();
    // Three frames are the 0.2 s pull and the first half of the sinking, which leaves the scale at
    // 0.8. The puck outlives the hole's activity, so switching off has to restore both its size
    // and its motion.
    for (int i = 0; i < 3; ++i)
        runtime.Step(0.1f);
    ASSERT_LT(Scale(), 1.0f);
    hole->gameObject()->SetActive(false);
    EXPECT_FALSE(puck()->MotionLocked());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

class FlipperTest : public Testing::ObstacleRoundTest {};

TEST_F(FlipperTest, AKickSendsThePuckUpAtTwiceItsVerticalSpeedAndTheFlipperSwingsOnce) {
    PinballFlipper* flipper = nullptr;
    StartWithPieces([&flipper](GameObject* parent) {
        flipper = Plonkett::Scenes::MakePinballFlipper(parent, "F", {-3, -3}, 0.0f, 30.0f)
                      ->GetComponent<PinballFlipper>();
    });
    Puck* puck = logic()->ActivePucks().front();
    // The kick takes the size of the vertical speed, doubles it and points it up, whatever its
    // sign was: -3 becomes 6, while the sideways 1 is kept.
    puck->Rigidbody()->SetVelocity({1, -3});
    flipper->Kick(puck);
    EXPECT_EQ(puck->Rigidbody()->velocity(), (Vector2{1, 6}));
    EXPECT_EQ(flipper->State(), PinballFlipper::FlipperState::Opening);
    auto* body = flipper->GetComponent<Rigidbody2D>();
    // Only changes of state are recorded, so a swing restarted by the second kick would show up as
    // another Opening in the list.
    std::vector<PinballFlipper::FlipperState> seen{flipper->State()};
    for (int i = 0; i < 70; ++i) { // 0.2 + 0.5 + 0.2 s of physics steps, and a little more
        runtime.Step(0.02f);
        if (flipper->State() != seen.back()) seen.push_back(flipper->State());
        // Thirteen steps have run by now, 0.26 s in all, which lies in the hold phase between 0.2
        // s and 0.7 s.
        if (i == 12) {
            EXPECT_NEAR(body->rotation(), 30.0f, 1e-3f) << "held open";
            flipper->Kick(puck); // pushes, but does not restart the swing
        }
    }
    using S = PinballFlipper::FlipperState;
    EXPECT_EQ(seen, (std::vector<S>{S::Opening, S::Hold, S::Closing, S::Idle}));
    EXPECT_NEAR(body->rotation(), 0.0f, 1e-2f);
}

class TargetSetTest : public Testing::ObstacleRoundTest {
protected:
    PinballTargetSet* set = nullptr;
    void Start() {
        StartWithPieces([this](GameObject* parent) {
            set = Plonkett::Scenes::MakePinballTargets(parent, {0, 2}, 3, {0, 1})
                      ->GetComponent<PinballTargetSet>();
        });
        logic()->SetIsMoving(true);
    }
    // Strikes through the collider found on the target or below it, since the set is told which
    // collider was hit and has to find the target from that.
    void Hit(int i) {
        set->Strike(set->m_Targets.at(static_cast<size_t>(i))->GetComponentInChildren<BoxCollider2D>());
    }
    size_t Pucks() const { return logic()->ActivePucks().size(); }
    /// Steps 60 Hz frames, holding every puck where it appeared so that none is lost meanwhile.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.45 s gives 27 frames. The lock is repeated
        // after each step because a launch can add a puck in any of them.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Step();
            for (Puck* p : logic()->ActivePucks())
                p->SetMotionLocked(true);
        }
    }
};

TEST_F(TargetSetTest, LightingEveryTargetLaunchesFourPucksHalfASecondApartUntilOneIsLeft) {
    Start();
    Hit(0);
    Hit(0); // lit already: nothing
    Hit(1);
    EXPECT_EQ(set->LitCount(), 2u);
    EXPECT_FALSE(set->MultiTriggered());
    EXPECT_EQ(Pucks(), 1u);
    Hit(2);
    EXPECT_TRUE(set->MultiTriggered());
    EXPECT_EQ(Pucks(), 2u) << "the first one at once";
    Run(0.25f);
    EXPECT_EQ(Pucks(), 2u);
    logic()->SetIsMoving(false);
    // 0.25 s and 0.3 s make 0.55 s, just past the gap. The wait already begun runs out although
    // play is stopped; it is the launch after it that is held back.
    Run(0.3f);
    EXPECT_EQ(Pucks(), 3u) << "0.5 s after the first";
    Run(1.0f);
    EXPECT_EQ(Pucks(), 3u) << "the next waits while play is stopped";
    logic()->SetIsMoving(true);
    // The gap starts afresh when play resumes: 0.45 s is still too short and 0.55 s is enough,
    // however long the stop lasted.
    Run(0.45f);
    EXPECT_EQ(Pucks(), 3u);
    Run(0.1f);
    EXPECT_EQ(Pucks(), 4u);
    Run(0.5f);
    EXPECT_EQ(Pucks(), 5u);
    Run(1.5f);
    EXPECT_EQ(Pucks(), 5u) << "four extra pucks, no more";
    // Losing the extra pucks is not losing the round.
    while (Pucks() > 1)
        logic()->OnPuckEnteredEndZone(logic()->ActivePucks().back());
    EXPECT_FALSE(manager()->ForcedRemoval());
    // The set notices that a single puck is left in its own update, so its lights and trigger flag
    // are read only after a frame.
    Step();
    EXPECT_FALSE(set->MultiTriggered()) << "one puck left: the multi-ball is over";
    EXPECT_EQ(set->LitCount(), 0u);
    logic()->OnPuckEnteredEndZone(logic()->ActivePucks().back());
    EXPECT_TRUE(manager()->ForcedRemoval()) << "the last puck lost ends the round";
}

TEST_F(TargetSetTest, ALaunchUnderWayStopsWhenOnlyOnePuckIsLeft) {
    Start();
    for (int i = 0; i < 3; ++i)
        Hit(i);
    ASSERT_EQ(Pucks(), 2u);
    logic()->OnPuckEnteredEndZone(logic()->ActivePucks().back());
    // The three launches still due would need 1.5 s, so 2.5 s is long enough to show that they
    // were dropped and not just late.
    Run(2.5f);
    EXPECT_EQ(Pucks(), 1u);
    EXPECT_FALSE(set->MultiTriggered());
}

TEST_F(TargetSetTest, InVersusTheSetSwitchesItselfOff) {
    Plonkett::AppServices::EnsureCreated();
    // The mode is set before Start builds the set, so it is already in force when the set first
    // runs.
    Plonkett::AppLogic::Instance()->SetCurrentGameMode(GameMode::LeftVsRight);
    Start();
    EXPECT_FALSE(set->gameObject()->activeSelf());
}

} // namespace
