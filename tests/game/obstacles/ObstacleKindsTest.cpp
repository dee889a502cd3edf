// The obstacle kinds: composite state rules, the extra-life pick-up, break-out walls and their exit
// timings, looping tracks, and the placement helpers.
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneManager.h"
#include "game/obstacles/BreakOutLooping.h"
#include "game/obstacles/BreakOutStatic.h"
#include "game/obstacles/ExtraLifePickup.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include "game/obstacles/GenericSubObjectObstacle.h"
#include "game/obstacles/ObstacleRound.h"
#include "game/obstacles/utils/BreakOutCollider.h"
#include "game/obstacles/utils/ConstantRotation.h"
#include "game/obstacles/utils/LoopingColliderTrack.h"
#include "game/obstacles/utils/RandomPositionSet.h"
#include "persistence/RemoteConfig.h"
#include "prefabs/ObstaclePieces.h"
#include "support/AnimatorStates.h"
#include <algorithm>
#include <cmath>
#include <set>

using namespace Engine;
using namespace Plonkett::Game;
using namespace Plonkett::Game::Obstacles;
using namespace Plonkett::Game::Obstacles::Utils;

namespace {

/// A piece whose entry and exit the test finishes by hand.
class ManualPiece : public GenericSubObjectItemAbstract {
public:
    // Entry and exit stop at the passing state; the piece stays there until Finish moves it on,
    // which lets a test decide which piece is the slowest.
    void EnterObstacle() override { SetObstacleState(GameObstacleState::Entering); }
    void ExitObstacle() override { SetObstacleState(GameObstacleState::Exiting); }
    void Finish(GameObstacleState s) { SetObstacleState(s); }
};

/// The pick-up with its trigger callback reachable, standing in for the puck running through it.
class TouchablePickup : public ExtraLifePickup {
public:
    // The collider passed is null, so the pick-up's callback must not depend on what touched it.
    void Touch() { OnTriggerEnter2D(nullptr); }
};

class CompositeTest : public Testing::ObstacleRoundTest {
protected:
    // Builds one composite as the obstacle of group 0 and brings it into play with four hits. The
    // next extra life is set far away first, after the round has started, so that the round's own
    // start cannot replace the value. An empty function is allowed and gives a composite without
    // pieces; the check matters because calling an empty std::function throws.
    void Start(std::function<void(GameObject*)> pieces) {
        StartRound([pieces](GameObject* parent) {
            GameObject* g = GameObject::Create("Composite", Group(parent, {0})->gameObject());
            g->AddComponent<GenericSubObjectObstacle>();
            if (pieces) pieces(g);
        });
        StatsData::Set(StatIds::NextExtraLifeObstacle, 100000);
        Hits(4);
    }
    // Works only while a composite is the current obstacle, since the cast gives null for anything
    // else. The index follows the composite's own list of pieces, which the tests take to be in
    // the order of creation; an index past its end throws.
    template <typename T> T* Piece(int i) const {
        return dynamic_cast<GenericSubObjectObstacle*>(current())
            ->m_SubObjects.at(static_cast<size_t>(i))
            ->gameObject()
            ->GetComponent<T>();
    }
};

TEST_F(CompositeTest, WithoutPiecesItIsActiveAfterOneFrameAndDoneTheNextAndCountsAsPassed) {
    Start({});
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    // It entered during this frame and its first frame update found every piece (none) active.
    EXPECT_EQ(o->State(), GameObstacleState::Active);
    // With no pieces, both "all active" and "all done" hold at once, but the composite takes one
    // state per frame. It counts as passed when it ends, not when it becomes active.
    EXPECT_EQ(state()->ObstaclesPassed(), 0);
    Step();
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(state()->ObstaclesPassed(), 1);
}

TEST_F(CompositeTest, ItStaysEnteringUntilTheSlowestPieceIsActive) {
    Start([](GameObject* g) {
        GameObject::Create("P0", g)->AddComponent<ManualPiece>();
        GameObject::Create("P1", g)->AddComponent<ManualPiece>();
    });
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    // Only one of the two pieces is active, so three more frames must not bring the composite out
    // of Entering.
    Piece<ManualPiece>(0)->Finish(GameObstacleState::Active);
    Step(3);
    EXPECT_EQ(o->State(), GameObstacleState::Entering);
    Piece<ManualPiece>(1)->Finish(GameObstacleState::Active);
    Step();
    EXPECT_EQ(o->State(), GameObstacleState::Active);
    // The end follows the same rule as the entry: the composite is over once both pieces are
    // Disabled, and it is then counted as passed a single time.
    Piece<ManualPiece>(0)->Finish(GameObstacleState::Disabled);
    Step(3);
    EXPECT_EQ(o->State(), GameObstacleState::Active) << "one piece done on its own does not end it";
    Piece<ManualPiece>(1)->Finish(GameObstacleState::Disabled);
    Step();
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(state()->ObstaclesPassed(), 1);
}

TEST_F(CompositeTest, APickupCollectedTwiceGivesTwoLivesAndEndsWithItsAnimationOnly) {
    Start([](GameObject* g) {
        GameObject::Create("Other", g)->AddComponent<ManualPiece>();
        GameObject* p = GameObject::Create("Pickup", g);
        auto* pickup = p->AddComponent<TouchablePickup>();
        // Both ways out, TransitionOut and Collected, send the same end event, so the pick-up is
        // switched off in the same way whether it was collected or left alone. Collected is the
        // longer clip, 0.5 s against 0.2 s.
        pickup->m_Animator = Testing::AddAnimator(p, {{"Idle"},
                                                      {"TransitionIn", 0.1f},
                                                      {"TransitionOut", 0.2f, "Evt_AnimOutComplete"},
                                                      {"Collected", 0.5f, "Evt_AnimOutComplete"}});
    });
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    Piece<ManualPiece>(0)->Finish(GameObstacleState::Active);
    Step();
    ASSERT_EQ(o->State(), GameObstacleState::Active);
    auto* pickup = Piece<TouchablePickup>(1);
    const int32_t lives = StatsData::Get(StatIds::NumOfLives);
    // Zero lies below the smallest value that can be drawn, so a later value of at least the
    // minimum proves that the touch drew a new one.
    StatsData::Set(StatIds::NextExtraLifeObstacle, 0);
    pickup->Touch();
    const int32_t drawn = StatsData::Get(StatIds::NextExtraLifeObstacle);
    // The remote configuration double serves the built-in range.
    const int32_t least = Plonkett::Config::RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.fallback;
    EXPECT_GE(drawn, least);
    // Set back to zero, as otherwise the value from the first touch would pass the check for the
    // second.
    StatsData::Set(StatIds::NextExtraLifeObstacle, 0);
    pickup->Touch();
    // The second touch comes while the pick-up is already leaving and still gives its life.
    EXPECT_EQ(StatsData::Get(StatIds::NumOfLives), lives + 2);
    EXPECT_GE(StatsData::Get(StatIds::NextExtraLifeObstacle), least);
    EXPECT_EQ(pickup->ObstacleState(), GameObstacleState::Exiting);
    pickup->ExitObstacle(); // ignored: the "Collected" clip is playing
    Step(40);
    EXPECT_EQ(pickup->ObstacleState(), GameObstacleState::Disabled);
    // The composite ends only with its last piece, and the manual one has not been finished.
    EXPECT_EQ(o->State(), GameObstacleState::Active) << "the other piece is still in play";
}

TEST_F(CompositeTest, AForcedRemovalSwitchesTheObstacleOffOnceItsExitIsOver) {
    Start([](GameObject* g) { Plonkett::Scenes::MakeBumper(g, "Bumper", {0, 0}, 0.5f, Color::white()); });
    Obstacle* o = current();
    ASSERT_NE(o, nullptr);
    // Gives the bumper time to finish its entry, so the removal starts from the Active state.
    Step(30);
    ASSERT_EQ(o->State(), GameObstacleState::Active);
    manager()->ForceRemoveCurrent();
    EXPECT_EQ(o->State(), GameObstacleState::Exiting);
    EXPECT_TRUE(o->gameObject()->activeSelf()) << "its exit animation still plays";
    Step(30); // the bumper's 0.3 s exit clip
    EXPECT_EQ(o->State(), GameObstacleState::Disabled);
    EXPECT_FALSE(o->gameObject()->activeSelf()) << "no collider of it stays in the field";
    // A forced removal does not count as passed, unlike the composites above that end by
    // themselves and raise the count to 1.
    EXPECT_EQ(state()->ObstaclesPassed(), 0);
}

// Break-out walls stand alone here: no round controller, so only their own timings run.
class BreakOutTest : public Testing::EngineTest {
protected:
    // Stacks the blocks 1.2 apart from y = -3 upwards, so six of them reach y = 3. The first
    // `breakable` blocks can be knocked out and the rest are stones. With `listed` false the
    // wall's own list stays empty and it has to gather the blocks by itself.
    BreakOutStatic* Wall(int blocks, bool listed, int breakable = 6) {
        BuildScope scope;
        GameObject* g = GameObject::Create("Wall");
        auto* wall = g->AddComponent<BreakOutStatic>();
        for (int i = 0; i < blocks; ++i) {
            GameObject* b = GameObject::Create("Block" + std::to_string(i), g);
            b->transform().SetLocalPosition({0, static_cast<float>(i) * 1.2f - 3.0f, 0});
            b->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.6f});
            auto* block = b->AddComponent<BreakOutCollider>();
            block->m_RemoveOnCollision = i < breakable;
            if (listed) wall->m_Colliders.push_back(block);
        }
        return wall;
    }
    // Reads the wall's list, so for a wall with unlisted blocks it works only after ReadyWall,
    // when they have been gathered.
    BreakOutCollider* Block(BreakOutStatic* wall, int i) {
        return wall->m_Colliders.at(static_cast<size_t>(i));
    }
    /// Built, started and initialised without a round controller.
    BreakOutStatic* ReadyWall(int blocks, bool listed, int breakable = 6) {
        // The order matters: the wall is built, one frame lets its components start, and then Init
        // runs. The null controller is what keeps the round out of these tests.
        BreakOutStatic* wall = Wall(blocks, listed, breakable);
        Step();
        wall->Init(nullptr);
        return wall;
    }
    /// Steps 0.1 s frames and expects Disabled in the frame that passes `seconds`, not before.
    void ExpectDisabledAfter(BreakOutStatic* wall, float seconds) {
        // Rounds instead of cutting off, because 0.1 has no exact float value and a quotient just
        // under 13 would otherwise become 12.
        const int due = static_cast<int>(std::lround(seconds / 0.1f));
        int frames = 0;
        // The limit of 100 frames makes a wall that does not end fail the test instead of hanging
        // it.
        while (wall->State() != GameObstacleState::Disabled && frames < 100) {
            runtime.Step(0.1f);
            ++frames;
        }
        EXPECT_GE(frames, due);
        // One frame of slack covers the rounding of the summed frame times: for 1.3 s, 13 or 14
        // frames pass.
        EXPECT_LE(frames, due + 1);
    }
};

TEST_F(BreakOutTest, ListedBlocksEnterInStepsAndSixStandingOnesTakeOnePointThreeSecondsToLeave) {
    BreakOutStatic* wall = ReadyWall(6, true);
    EXPECT_TRUE(wall->UsesSpacedSequence());
    wall->EnterObstacle();
    // The wall counts as Active at once, although its blocks are still switched off and come in
    // over the next frames.
    EXPECT_EQ(wall->State(), GameObstacleState::Active);
    EXPECT_FALSE(Block(wall, 0)->gameObject()->activeSelf());
    // The first short frame brings in block 0 but not yet block 5, which shows the steps; after
    // 0.31 s in all the last block stands too.
    runtime.Step(0.01f);
    EXPECT_TRUE(Block(wall, 0)->gameObject()->activeSelf());
    EXPECT_FALSE(Block(wall, 5)->gameObject()->activeSelf());
    for (int i = 0; i < 30; ++i)
        runtime.Step(0.01f);
    EXPECT_TRUE(Block(wall, 5)->gameObject()->activeSelf());
    wall->ExitObstacle();
    // 0.05 s for each of six standing blocks plus 1 s: done within the frame after 1.3 s, not before.
    ExpectDisabledAfter(wall, 1.3f);
}

TEST_F(BreakOutTest, GatheredBlocksLeaveTogetherInOneSecond) {
    BreakOutStatic* wall = ReadyWall(6, false);
    EXPECT_FALSE(wall->UsesSpacedSequence());
    // The wall's list was left empty by the builder, so the six entries are blocks it found among
    // its children.
    EXPECT_EQ(wall->m_Colliders.size(), 6u);
    wall->EnterObstacle();
    runtime.Step(0.01f);
    // Without steps the last block is there after the first frame, and on the way out no time per
    // block is added to the 1 s.
    EXPECT_TRUE(Block(wall, 5)->gameObject()->activeSelf());
    wall->ExitObstacle();
    ExpectDisabledAfter(wall, 1.0f);
}

TEST_F(BreakOutTest, BreakingEveryBreakableBlockEndsTheWallWhileTheStonesStillStand) {
    // Blocks 0 and 1 can be broken, 2 and 3 are stones.
    BreakOutStatic* wall = ReadyWall(4, true, 2);
    wall->EnterObstacle();
    Step(30);
    // Made after the entry, so the lines counted below come from the hit and not from building or
    // entering.
    Engine::LogCapture log;
    // Raising the block's own event stands in for a puck hitting it.
    Block(wall, 3)->OnPuckCollision.Invoke(Block(wall, 3)); // unbreakable: stays
    EXPECT_EQ(log.Count(Engine::LogLevel::Debug, "collision False"), 1) << "each hit is a debug line";
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 0);
    EXPECT_TRUE(Block(wall, 3)->gameObject()->activeSelf());
    Block(wall, 0)->OnPuckCollision.Invoke(Block(wall, 0));
    EXPECT_FALSE(Block(wall, 0)->gameObject()->activeSelf());
    // One breakable block is still standing, so the wall goes on.
    EXPECT_EQ(wall->State(), GameObstacleState::Active);
    Block(wall, 1)->OnPuckCollision.Invoke(Block(wall, 1));
    EXPECT_TRUE(wall->AllCollidersRemoved()) << "unbreakable blocks do not count";
    // The last breakable block starts the exit within the hit itself, with no frame in between.
    EXPECT_EQ(wall->State(), GameObstacleState::Exiting);
    // The two stones still standing leave 0.05 s apart, then the exit second runs.
    ExpectDisabledAfter(wall, 1.1f);
}

TEST_F(BreakOutTest, AWallOfOnlyStonesEndsByItsLifeAlone) {
    BreakOutStatic* wall = ReadyWall(3, true, 0);
    wall->EnterObstacle();
    Step(30);
    for (int i = 0; i < 3; ++i)
        Block(wall, i)->OnPuckCollision.Invoke(Block(wall, i));
    // With no breakable block in the wall, "all removed" would be true from the start if it were
    // just a search for one still standing. It has to be false, or a wall of stones would end at
    // once.
    EXPECT_FALSE(wall->AllCollidersRemoved());
    EXPECT_EQ(wall->State(), GameObstacleState::Active);
}

TEST_F(BreakOutTest, AWallOfOnlyBreakableBlocksEndsOneSecondAfterTheLastIsKnockedOut) {
    BreakOutStatic* wall = ReadyWall(3, true, 3);
    wall->EnterObstacle();
    Step(30);
    for (int i = 0; i < 3; ++i)
        Block(wall, i)->OnPuckCollision.Invoke(Block(wall, i));
    EXPECT_TRUE(wall->AllCollidersRemoved());
    EXPECT_EQ(wall->State(), GameObstacleState::Exiting);
    // No block is left standing, so no 0.05 s steps are added and just the final second remains.
    ExpectDisabledAfter(wall, 1.0f);
}

class TrackTest : public Testing::ObstacleRoundTest {
protected:
    LoopingColliderTrack* track = nullptr;
    // The round gets a plain obstacle for its group, and the column hangs beside it, so the
    // sequencer does not touch the track under test. Reset comes last, after a frame in which the
    // new parts have started, and puts the blocks at their starting places.
    void Start(ColliderTrackDirection dir, int blocks) {
        StartRound([this, dir, blocks](GameObject* parent) {
            Simple(Group(parent, {0})->gameObject(), "Unused");
            GameObject* column = GameObject::Create("Column", parent);
            track = column->AddComponent<LoopingColliderTrack>();
            track->m_Direction = dir;
            track->m_Spacing = 1.0f;
            for (int i = 0; i < blocks; ++i) {
                GameObject* b = GameObject::Create("Block", column);
                b->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
                track->m_Blocks.push_back(b->AddComponent<BreakOutCollider>());
            }
        });
        // Ends because each call takes the front puck out of the list that the loop checks.
        while (!logic()->ActivePucks().empty()) // no puck in play: the round animates
            logic()->RemovePuck(logic()->ActivePucks().front());
        Step();
        track->Reset();
    }
    float Y(int i) const { return track->m_Blocks.at(static_cast<size_t>(i))->transform().position().y; }
};

TEST_F(TrackTest, AnUpwardColumnStartsBelowTheEdgeAndLoopsEvenlySpaced) {
    Start(ColliderTrackDirection::Up, 3);
    // Blocks are 1 high, so the centre plus 0.5 is the top edge. It starts exactly at -6, which
    // puts the three centres at -6.5, -8.5 and -10.5: a step is the block's height of 1 plus the
    // spacing of 1.
    EXPECT_FLOAT_EQ(Y(0) + 0.5f, -6.0f);
    EXPECT_FLOAT_EQ(Y(1), Y(0) - 2.0f);
    EXPECT_FLOAT_EQ(Y(2), Y(1) - 2.0f);
    bool wrapped = false;
    for (int f = 0; f < 900; ++f) {
        const float top = Y(0);
        Step();
        // In a column that moves upwards, a block that is lower than in the frame before must have
        // been sent back to the bottom.
        wrapped = wrapped || Y(0) < top;
        // Wrapping changes which block is the lowest, so the heights are sorted before the gaps
        // are measured. The gap must stay 2 in each frame, the one with the wrap included.
        std::vector<float> ys{Y(0), Y(1), Y(2)};
        std::sort(ys.begin(), ys.end());
        ASSERT_NEAR(ys[1] - ys[0], 2.0f, 1e-3f) << "frame " << f;
        ASSERT_NEAR(ys[2] - ys[1], 2.0f, 1e-3f) << "frame " << f;
    }
    EXPECT_TRUE(wrapped);
    // A looping column keeps sending its blocks back, so it must not report that it has left the
    // field.
    EXPECT_FALSE(track->AllBlocksHaveScrolledOff());
}

TEST_F(TrackTest, AColumnThatStopsLoopingRunsOffTheField) {
    Start(ColliderTrackDirection::Down, 2);
    // Going down, the bottom edge is what enters first, so block 0 starts with it at 6 and its
    // centre at 6.5.
    EXPECT_FLOAT_EQ(Y(0) - 0.5f, 6.0f);
    Step(200);
    // Switched off while the column is under way; from here the blocks run on to the bottom
    // without being sent back.
    track->IsLooping = false;
    int frames = 0;
    // The limit keeps a column that goes on looping from hanging the test.
    while (!track->AllBlocksHaveScrolledOff() && frames < 900) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(track->AllBlocksHaveScrolledOff());
    // A block is off the field only when its top edge has passed -6, not merely its centre.
    EXPECT_LT(Y(0) + 0.5f, -6.0f);
    EXPECT_LT(Y(1) + 0.5f, -6.0f);
}

class LoopingWallTest : public Testing::ObstacleRoundTest {};

TEST_F(LoopingWallTest, BlocksKnockedOutInOneAppearanceStandAgainInTheNext) {
    BreakOutLooping* wall = nullptr;
    StartRound([&wall](GameObject* parent) {
        Simple(Group(parent, {0})->gameObject(), "Unused");
        GameObject* g = GameObject::Create("Scrolling", parent);
        wall = g->AddComponent<BreakOutLooping>();
        GameObject* column = GameObject::Create("Column", g);
        auto* track = column->AddComponent<LoopingColliderTrack>();
        for (int i = 0; i < 2; ++i) {
            GameObject* b = GameObject::Create("Block", column);
            b->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
            track->m_Blocks.push_back(b->AddComponent<BreakOutCollider>());
            track->m_Blocks.back()->m_RemoveOnCollision = true;
        }
    });
    // The wall is not part of the sequenced group, so the test has to initialise it, and later
    // enter and leave, by hand.
    wall->Init(logic());
    auto* track = wall->GetComponentInChildren<LoopingColliderTrack>();
    auto hit = [track](int i) {
        BreakOutCollider* b = track->m_Blocks.at(static_cast<size_t>(i));
        b->OnPuckCollision.Invoke(b);
    };
    wall->EnterObstacle();
    hit(0);
    EXPECT_FALSE(track->m_Blocks[0]->gameObject()->activeSelf());
    wall->ExitObstacle();
    wall->gameObject()->SetActive(false); // as the sequencer does when it is over
    wall->gameObject()->SetActive(true);
    wall->EnterObstacle();
    EXPECT_TRUE(track->m_Blocks[0]->gameObject()->activeSelf());
    // This hit is the real check: if block 0 were still missing from the first appearance, block 1
    // would be the last one and the wall would start to leave. It stays Active, and leaves only
    // once block 0 is hit again.
    hit(1);
    EXPECT_EQ(wall->State(), GameObstacleState::Active) << "the block from last time stands again";
    hit(0);
    EXPECT_EQ(wall->State(), GameObstacleState::Exiting);
}

class PlacementTest : public Testing::EngineTest {};

TEST_F(PlacementTest, ARandomLayoutIsAppliedOnEachEnable) {
    GameObject* root;
    RandomPositionSet* set;
    GameObject* pieces[2];
    {
        BuildScope scope;
        root = GameObject::Create("Obstacle");
        set = root->AddComponent<RandomPositionSet>();
        for (auto& p : pieces) {
            p = GameObject::Create("Piece", root);
            set->m_Items.emplace_back(p);
        }
    }
    Step();
    // An unusual position, so that a move made by mistake would show when the object is switched
    // off and on.
    pieces[0]->transform().SetLocalPosition({7, 7, 0});
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(pieces[0]->transform().localPosition(), (Vector3{7, 7, 0})) << "no layout: nothing moves";
    // Three layouts that differ in x, 0, 1 and 2, so the x of the piece tells which one was
    // applied. They list the first piece only; the second has no entry yet.
    for (int l = 0; l < 3; ++l)
        set->m_PositionSets.push_back({"L", {{pieces[0], {static_cast<float>(l), 0, 0}}}});
    std::set<float> seen;
    // Sixty tries make it almost certain that each layout turns up: with an even draw, the chance
    // of missing one of the three is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        root->SetActive(false);
        root->SetActive(true);
        seen.insert(pieces[0]->transform().localPosition().x);
    }
    EXPECT_EQ(seen, (std::set<float>{0, 1, 2}));
    // Adds an entry for each listed item that a layout lacks, so the single entries become two.
    set->ValidateItemPositionData();
    for (const auto& layout : set->m_PositionSets)
        EXPECT_EQ(layout.Positions.size(), 2u);
    // The frame after it lets the removal take effect before the layouts are used again; the
    // pointer in pieces[0] must not be used from here on.
    Object::Destroy(pieces[0]);
    Step();
    root->SetActive(false);
    root->SetActive(true); // the removed piece's entry is skipped
    // The check also works the other way: the entry of the removed piece is dropped, and each
    // layout goes from two back to one.
    set->ValidateItemPositionData();
    for (const auto& layout : set->m_PositionSets)
        EXPECT_EQ(layout.Positions.size(), 1u);
}

class RotationTest : public Testing::ObstacleRoundTest {};

TEST_F(RotationTest, ItSpinsWhileTheRoundAnimatesAndTheMultiplierScalesIt) {
    ConstantRotation* spin = nullptr;
    StartRound([&spin](GameObject* parent) {
        Simple(Group(parent, {0})->gameObject(), "Unused");
        spin = GameObject::Create("Spinner", parent)->AddComponent<ConstantRotation>();
    });
    spin->RotationSpeed = {0, 0, 90};
    auto z = [spin] { return spin->transform().localEulerAngles().z; };
    // The angle at the start is measured and not taken as zero, so the checks compare the turn and
    // not the absolute angle.
    const float start = z();
    runtime.Step(0.25f);
    EXPECT_NEAR(z(), start, 1e-3f) << "a puck at rest: no spin";
    while (!logic()->ActivePucks().empty())
        logic()->RemovePuck(logic()->ActivePucks().front());
    runtime.Step(0.25f);
    // 90 degrees a second for 0.25 s gives 22.5.
    EXPECT_NEAR(z(), start + 22.5f, 1e-2f);
    // A multiplier of zero stops the spin but leaves the speed as it was set, so a later
    // multiplier can bring the same spin back.
    spin->AnimationMultiplier = 0.0f;
    runtime.Step(0.25f);
    EXPECT_NEAR(z(), start + 22.5f, 1e-2f);
    EXPECT_EQ(spin->RotationSpeed, (Vector3{0, 0, 90}));
    // The starting rotation is applied when the object is switched on, so the mode takes effect
    // with the off and on below and clears the angle gathered so far.
    spin->m_InitialRotation = ConstantRotation::InitialRotation::Reset;
    spin->gameObject()->SetActive(false);
    spin->gameObject()->SetActive(true);
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 0.0f, 1e-3f);
}

} // namespace
