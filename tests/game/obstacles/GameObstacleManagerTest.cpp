// The obstacle sequencer in a real round: pacing by paddle hits, the life timer in moving time, the
// order of passes over difficulty levels, the extra-life obstacle and its counter, forced removal, and
// the error when a level has no obstacles.
#include "engine/base/Log.h"
#include "game/Puck.h"
#include "game/obstacles/ExtraLifeCounter.h"
#include "game/obstacles/GenericSubObjectObstacle.h"
#include "game/obstacles/ObstacleRound.h"
#include "persistence/AppLogic.h"
#include "persistence/AppServices.h"
#include "persistence/RemoteConfig.h"
#include <algorithm>
#include <set>

using namespace Engine;
using namespace Plonkett::Game;
using Plonkett::Game::Obstacles::GameObstacleState;

namespace {

// Plays rounds against the obstacle manager by sending paddle hits and watching which obstacle
// becomes current. With nothing in play the fourth hit brings one in, and the count starts again
// once it has left, whether it was ordered out or its life ran down. Regular obstacles come in
// shuffled passes that climb the difficulty levels, while a stored counter decides when the
// extra-life obstacle takes a turn. Tests of the regular order therefore set that counter very
// high after starting the round.
class GameObstacleManagerTest : public Testing::ObstacleRoundTest {
protected:
    /// Keeps the extra-life obstacle out of tests about the regular sequence.
    void NoExtraLife() { StatsData::Set(StatIds::NextExtraLifeObstacle, 100000); }
    // Two obstacles at level 0 are the fewest that can show a change from one to the next.
    void TwoSimple() {
        StartRound([](GameObject* parent) {
            GameObject* g = Group(parent, {0})->gameObject();
            Simple(g, "A");
            Simple(g, "B");
        });
        NoExtraLife();
    }
};

TEST_F(GameObstacleManagerTest, AnObstacleEntersOnTheFourthPaddleHitAndTheNextFourHitsAfterItLeft) {
    TwoSimple();
    ASSERT_TRUE(logic()->inited());
    Hits(3);
    EXPECT_EQ(current(), nullptr);
    Hits(1);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->State(), GameObstacleState::Active);
    EXPECT_EQ(state()->ObstaclesFaced, 1);
    Hits(10); // hits while an obstacle is in play do not count towards the next
    Obstacle* first = current();
    first->ExitObstacle();
    Step();
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(state()->ObstaclesPassed(), 1);
    // Had the ten earlier hits counted, an obstacle would enter here; instead the count begins
    // only after the last one left.
    Hits(3);
    EXPECT_EQ(current(), nullptr);
    Hits(1);
    ASSERT_NE(current(), nullptr);
    // A pass deals A and B once each, so the second obstacle cannot be the first again.
    EXPECT_NE(current(), first);
    EXPECT_EQ(state()->ObstaclesFaced, 2);
}

TEST_F(GameObstacleManagerTest, TheLifeTimerRunsInMovingTimeAndNeedsMoreThanItsSeconds) {
    StartRound([](GameObject* parent) { Simple(Group(parent, {0})->gameObject(), "A", 20); });
    NoExtraLife();
    Hits(4);
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    // Taken just after the obstacle entered, so differences from it measure the obstacle's own
    // life.
    const float stamp = logic()->GameMovingTime();
    // Ten seconds in which the round stands still. If they counted, the obstacle would be gone
    // before the 20 second check below.
    for (int i = 0; i < 40; ++i)
        runtime.Step(0.25f); // not moving: the life does not run
    EXPECT_EQ(o->State(), GameObstacleState::Active);
    while (!logic()->ActivePucks().empty()) // no puck to lose: the round animates without one
        logic()->RemovePuck(logic()->ActivePucks().front());
    logic()->SetIsMoving(true);
    // The limit of 200 steps, or 50 s, ends the loop even if the moving clock does not run; the
    // assert after it then reports that.
    for (int i = 0; i < 200 && logic()->GameMovingTime() - stamp < 20.0f; ++i)
        runtime.Step(0.25f);
    // Exact comparison works because 0.25 has an exact binary form, so 80 steps add up to 20
    // without rounding.
    ASSERT_EQ(logic()->GameMovingTime() - stamp, 20.0f);
    EXPECT_EQ(current(), o) << "exactly the life time is not yet enough";
    runtime.Step(0.25f);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(state()->ObstaclesPassed(), 1);
}

TEST_F(GameObstacleManagerTest, PassesRiseThroughTheLevelsAndRepeatTheLevelBelowAGap) {
    // Levels 0, 1 and 3 get obstacles, and level 2 is the gap. The names carry the level's letter,
    // so a pass shows where it came from.
    StartRound([](GameObject* parent) {
        GameObject* zero = Group(parent, {0})->gameObject();
        Simple(zero, "a0");
        Simple(zero, "a1");
        GameObject* one = Group(parent, {1})->gameObject();
        Simple(one, "b0");
        Simple(one, "b1");
        Simple(one, "b2");
        Simple(Group(parent, {3})->gameObject(), "d0");
    });
    NoExtraLife();
    using Pass = std::multiset<std::string>;
    // Deals n obstacles and returns their names without order, because the order inside a pass is
    // shuffled. A multiset keeps repeats, which a plain set would merge: the last check needs d0
    // twice.
    auto deal = [this](int n) {
        Pass pass;
        for (int i = 0; i < n; ++i)
            pass.insert(DealAndPass());
        return pass;
    };
    EXPECT_EQ(deal(2), (Pass{"a0", "a1"}));
    EXPECT_EQ(deal(3), (Pass{"b0", "b1", "b2"}));
    EXPECT_EQ(deal(3), (Pass{"b0", "b1", "b2"})) << "level 2 has none: level 1 again";
    EXPECT_EQ(deal(1), (Pass{"d0"}));
    // Levels 4 and 5 have nothing of their own, so each repeats the single obstacle of level 3 as
    // a pass of one.
    EXPECT_EQ(deal(2), (Pass{"d0", "d0"}));
    // Six passes were dealt, for levels 0 to 5, with 2 + 3 + 3 + 1 + 1 + 1 = 11 obstacles.
    EXPECT_EQ(manager()->CurrentGroupLevel(), 5);
    EXPECT_EQ(state()->ObstaclesFaced, 11);
    EXPECT_EQ(state()->ObstaclesPassed(), 11);
}

TEST_F(GameObstacleManagerTest, EachPassIsShuffledAfresh) {
    StartRound([](GameObject* parent) {
        GameObject* g = Group(parent, {0})->gameObject();
        for (const char* n : {"p", "q", "r", "s"})
            Simple(g, n);
    });
    NoExtraLife();
    std::set<std::string> orders;
    for (int pass = 0; pass < 12; ++pass) {
        std::string order;
        for (int i = 0; i < 4; ++i)
            order += DealAndPass();
        // Names of one letter let the joined string be checked as a set: four deals with four
        // different letters mean that each came once.
        EXPECT_EQ(std::set<char>(order.begin(), order.end()), (std::set<char>{'p', 'q', 'r', 's'}));
        orders.insert(order);
    }
    // Four obstacles have 24 orders, so twelve even shuffles all agreeing is next to impossible,
    // and asking for two different orders is enough.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(GameObstacleManagerTest, AGroupInTwoLevelsDealsAtBoth) {
    StartRound([](GameObject* parent) {
        Simple(Group(parent, {0, 2})->gameObject(), "shared");
        Simple(Group(parent, {1})->gameObject(), "one");
    });
    NoExtraLife();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(DealAndPass());
    // Levels 0 and 2 deal shared and level 1 deals one. Level 3 is empty, so it repeats level 2,
    // which ends the list with shared twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"shared", "one", "shared", "shared"}));
}

TEST_F(GameObstacleManagerTest, ALevelWithoutObstaclesLogsTheErrorAndTheRoundDoesNotStart) {
    // Must exist before the round starts, because the error is logged during the start.
    LogCapture log;
    StartRound([](GameObject* parent) { Group(parent, {100}); });
    EXPECT_EQ(log.Count(LogLevel::Error, "No group found < level 100"), 1);
    EXPECT_FALSE(logic()->inited());
    // Twice the hits an obstacle normally needs, to show that the failed round deals nothing.
    Hits(8);
    EXPECT_EQ(current(), nullptr);
}

TEST_F(GameObstacleManagerTest, ForcedRemovalIsNotCountedAndHoldsUntilTheRoundContinues) {
    TwoSimple();
    Hits(4);
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    manager()->ForceRemoveCurrent();
    Step();
    EXPECT_EQ(o->State(), GameObstacleState::Disabled);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(state()->ObstaclesPassed(), 0);
    Hits(20);
    EXPECT_EQ(current(), nullptr) << "stopped: nothing enters";
    // Lifts the stop and starts the count afresh: the 20 hits made meanwhile do not count, so it
    // takes four new ones.
    manager()->ResetForContinue();
    Hits(3);
    EXPECT_EQ(current(), nullptr);
    Hits(1);
    EXPECT_NE(current(), nullptr);
}

TEST_F(GameObstacleManagerTest, ObstaclesHiddenInVersusNeverEnter) {
    Plonkett::AppServices::EnsureCreated();
    // The services come first because AppLogic's instance is used here, and the mode is set before
    // the round that has to respect it.
    Plonkett::AppLogic::Instance()->SetCurrentGameMode(GameMode::LeftVsRight);
    StartRound([](GameObject* parent) {
        GameObject* g = Group(parent, {0})->gameObject();
        Simple(g, "both");
        Simple(g, "single")->m_ShowInLeftVsRight = false;
    });
    // In a single-player round this value would bring the extra life after two passed obstacles;
    // here six go by and it stays at 1.
    StatsData::Set(StatIds::NextExtraLifeObstacle, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(DealAndPass(), "both");
    EXPECT_EQ(StatsData::Get(StatIds::NextExtraLifeObstacle), 1) << "the counter is single-player only";
}

class ExtraLifeTest : public GameObstacleManagerTest {
protected:
    // Replaces the high value that TwoSimple stored, so the extra life is due at the first entry
    // after two obstacles were passed. The order matters, since TwoSimple would overwrite the 1.
    void Start() {
        TwoSimple();
        StatsData::Set(StatIds::NextExtraLifeObstacle, 1);
    }
    Obstacle* extraLife() const { return manager()->m_ExtraLifeObstacle; }
    /// Sends the extra-life obstacle out and waits for its exit animation to end.
    void FinishExtraLife() {
        extraLife()->ExitObstacle();
        // Its exit takes time, so the round is stepped until nothing is current, with 60 steps as
        // the limit.
        for (int i = 0; i < 60 && current(); ++i)
            Step();
    }
    // Call it only after a round has started: the instance can be null before that, as the test
    // without remote configuration asserts.
    Plonkett::Config::RemoteConfig* config() const { return Plonkett::Config::RemoteConfig::Instance(); }
};

TEST_F(ExtraLifeTest, TheCounterIsTouchedOnlyOnceTwoObstaclesWerePassed) {
    Start();
    DealAndPass();
    DealAndPass();
    EXPECT_EQ(StatsData::Get(StatIds::NextExtraLifeObstacle), 1);
    // The third entry is the first to use the counter. It stands at 1, so the extra life is shown
    // and a new value is drawn at once.
    Hits(4);
    ASSERT_EQ(current(), extraLife());
    EXPECT_EQ(state()->ObstaclesFaced, 2) << "showing it is not facing an obstacle";
    const int32_t fresh = StatsData::Get(StatIds::NextExtraLifeObstacle);
    EXPECT_GE(fresh, config()->ExtraLifeObstacleMin);
    // The draw includes the minimum but not the maximum.
    EXPECT_LT(fresh, config()->ExtraLifeObstacleMax);
    FinishExtraLife();
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(extraLife()->gameObject()->activeSelf());
    EXPECT_EQ(state()->ObstaclesPassed(), 2) << "the extra life is not an obstacle passed";
    const std::string next = DealAndPass();
    EXPECT_TRUE(next == "A" || next == "B");
    // One regular obstacle after the draw takes one off the fresh value.
    EXPECT_EQ(StatsData::Get(StatIds::NextExtraLifeObstacle), fresh - 1);
}

TEST_F(ExtraLifeTest, ACounterDrawnAsZeroShowsTheExtraLifeEveryTimeOnceTwoWerePassed) {
    Start();
    // Equal limits of 0 make the new draw 0 as well, so the extra life is due again at the next
    // entry and no regular obstacle gets in between.
    config()->ExtraLifeObstacleMin = 0;
    config()->ExtraLifeObstacleMax = 0;
    DealAndPass();
    DealAndPass();
    for (int i = 0; i < 3; ++i) {
        Hits(4);
        EXPECT_EQ(current(), extraLife());
        EXPECT_EQ(StatsData::Get(StatIds::NextExtraLifeObstacle), 0);
        FinishExtraLife();
    }
}

TEST_F(ExtraLifeTest, WithoutRemoteConfigurationTheCounterIsDrawnFromTenToTwentyNine) {
    ASSERT_EQ(Plonkett::Config::RemoteConfig::Instance(), nullptr);
    std::set<int32_t> seen;
    // With 20 possible values, an even draw misses a given one 400 times in a row about once in
    // 800 million runs. The smallest and largest value seen can therefore stand for the whole
    // range.
    for (int i = 0; i < 400; ++i) {
        Plonkett::Game::Obstacles::SetNextExtraLifeObstacleCounter();
        seen.insert(StatsData::Get(StatIds::NextExtraLifeObstacle));
    }
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 29);
}

TEST_F(ExtraLifeTest, ACounterAtZeroIsDrawnWhenTheManagerIsCreated) {
    TwoSimple();
    EXPECT_GE(StatsData::Get(StatIds::NextExtraLifeObstacle), 1) << "drawn at creation";
}

} // namespace

namespace {

// Loses pucks through an end zone instead of calling the manager, to check that the round's own
// events remove the obstacle and restart the pacing.
class RoundWiringTest : public GameObstacleManagerTest {
protected:
    /// Hands the round's puck to an end zone and lets its death play out.
    void LosePuck() {
        // A failed assert returns from this helper only, and the calling test goes on.
        ASSERT_FALSE(logic()->ActivePucks().empty());
        logic()->OnPuckEnteredEndZone(logic()->ActivePucks().front());
        // Steps until the puck has gone from the active list, with 120 steps as the limit.
        for (int i = 0; i < 120 && !logic()->ActivePucks().empty(); ++i)
            Step();
    }
};

TEST_F(RoundWiringTest, GameOverSendsTheCurrentObstacleOutUncountedAndANewRoundStartsAfresh) {
    TwoSimple();
    Hits(4);
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    LosePuck();
    EXPECT_EQ(current(), nullptr);
    EXPECT_NE(o->State(), GameObstacleState::Active);
    // After game over the manager stays stopped until Reset, unlike a versus point, after which it
    // goes on by itself.
    EXPECT_TRUE(manager()->ForcedRemoval());
    EXPECT_EQ(state()->ObstaclesPassed(), 0);
    logic()->Reset();
    EXPECT_FALSE(manager()->ForcedRemoval());
    EXPECT_FALSE(o->gameObject()->activeSelf());
    // Back to level 0, so the new round climbs the levels from the start.
    EXPECT_EQ(manager()->CurrentGroupLevel(), 0);
    Hits(4);
    EXPECT_NE(current(), nullptr);
}

TEST_F(RoundWiringTest, AVersusPointRemovesTheObstacleAndPacingRestartsFromThatPoint) {
    Plonkett::AppServices::EnsureCreated();
    Plonkett::AppLogic::Instance()->SetCurrentGameMode(GameMode::LeftVsRight);
    TwoSimple();
    Hits(4);
    ASSERT_NE(current(), nullptr);
    // Hits made while the obstacle is in play must not shorten the wait after the point: three
    // more bring nothing and the fourth does.
    Hits(2);
    LosePuck();
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(manager()->ForcedRemoval()) << "a versus point resumes at once";
    EXPECT_EQ(state()->ObstaclesPassed(), 0);
    Hits(3);
    EXPECT_EQ(current(), nullptr);
    Hits(1);
    EXPECT_NE(current(), nullptr);
}

TEST_F(GameObstacleManagerTest, TheInstantTestObstacleReportsTwoChangesOnEachOrder) {
    TwoSimple();
    Hits(4);
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    std::vector<GameObstacleState> seen;
    // Subscribed after the obstacle has entered, so the first state recorded belongs to the exit.
    auto token = o->OnStateChange.Add([&seen](Obstacle*, GameObstacleState s) { seen.push_back(s); });
    o->ExitObstacle();
    // Leaving switches the object off, so it is switched on again before it is told to enter.
    o->gameObject()->SetActive(true);
    o->EnterObstacle();
    // No step was run in between, so each order goes through both of its states before the call
    // returns.
    EXPECT_EQ(seen, (std::vector<GameObstacleState>{GameObstacleState::Exiting, GameObstacleState::Disabled,
                                                    GameObstacleState::Entering, GameObstacleState::Active}));
    o->OnStateChange.Remove(token); // `seen` goes before the scene does
}

} // namespace
