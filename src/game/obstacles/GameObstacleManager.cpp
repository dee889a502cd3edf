/*
 * Paces a round's obstacles by paddle hits, with at most one current at a time. Init gathers the
 * groups and subscribes to their obstacles, Reset picks the first level that has any, and Update
 * deals the next one once enough hits have passed. The obstacle's own Disabled report then frees
 * the slot and restarts the count. Forced removal takes an obstacle out of the slot early and
 * keeps it in a separate list, so that its late report is not mistaken for a pass.
 */
#include "game/obstacles/GameObstacleManager.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "game/obstacles/ExtraLifeCounter.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "persistence/StatsData.h"
#include <algorithm>

namespace Plonkett::Game {

using Obstacles::GameObstacleState;
using Stats = Corvane::Persistence::StatsData;

void GameObstacleManager::Awake() {
    // Zero stands for a count that has not been drawn yet.
    if (Stats::Get(StatIds::NextExtraLifeObstacle) == 0) Obstacles::SetNextExtraLifeObstacleCounter();
}

int32_t GameObstacleManager::PaddleHits() const {
    GameState* state = mGameLogic ? mGameLogic->GetGameState() : nullptr;
    return state ? state->PaddleHits : 0;
}

void GameObstacleManager::Listen(Obstacle* obstacle) {
    obstacle->OnStateChange.Add([this](Obstacle* o, GameObstacleState s) { OnObstacleStateChange(o, s); });
    // An obstacle waits switched off until it is dealt: its animations find their targets now, not then.
    for (Engine::Animator* animator : obstacle->gameObject()->GetComponentsInChildren<Engine::Animator>(true))
        animator->BindAll();
}

void GameObstacleManager::Init(GameLogic* gameLogic) {
    // A second pass would list the groups twice and subscribe to every obstacle again, so each
    // report would be handled twice.
    if (mInited) return;
    mInited = true;
    mGameLogic = gameLogic;
    GameLevel* level = gameLogic ? gameLogic->CurrentLevelData() : nullptr;
    size_t obstacleCount = 1; // the extra-life obstacle
    if (level && level->CommonObstaclesParent) {
        for (GameObstacleGroup* group :
             level->CommonObstaclesParent->GetComponentsInChildren<GameObstacleGroup>(true)) {
            group->Init(gameLogic);
            mGroups.push_back(group);
            group->gameObject()->SetActive(true);
            for (Obstacle* obstacle : group->Obstacles())
                Listen(obstacle);
            // A group with ids 0 and 2 is found at both levels, so its obstacles can return in a
            // later pass.
            for (int32_t id : group->GroupIds())
                mGroupsByLevel[id].push_back(group);
            obstacleCount += group->Obstacles().size();
        }
    }
    // Each list holds at most every obstacle once: sized now, no deal grows them.
    for (auto* list : {&mForcedOut, &mCurrentLevelObstaclesList, &mWorkingObstacleList,
                       &mTempObstacleSortList, &mNextLevelObstacles})
        list->reserve(obstacleCount);
    if (m_ExtraLifeObstacle) {
        m_ExtraLifeObstacle->Init(gameLogic);
        Listen(m_ExtraLifeObstacle);
    }
}

void GameObstacleManager::CollectObstaclesAtLevel(int32_t level, std::vector<Obstacle*>& out) const {
    out.clear();
    auto found = mGroupsByLevel.find(level);
    if (found == mGroupsByLevel.end()) return;
    for (const GameObstacleGroup* group : found->second)
        out.insert(out.end(), group->Obstacles().begin(), group->Obstacles().end());
}

void GameObstacleManager::GenerateRandomWorkingObstaclesList() {
    mTempObstacleSortList.assign(mCurrentLevelObstaclesList.begin(), mCurrentLevelObstaclesList.end());
    mWorkingObstacleList.clear();
    while (!mTempObstacleSortList.empty()) {
        // Moves a random remaining entry across until none is left, so a pass deals each entry
        // once: from A, B, C a draw of 1 takes B and leaves A, C for the next draw.
        const int i = Engine::Random::Range(0, static_cast<int>(mTempObstacleSortList.size()));
        mWorkingObstacleList.push_back(mTempObstacleSortList[static_cast<size_t>(i)]);
        mTempObstacleSortList.erase(mTempObstacleSortList.begin() + i);
    }
}

bool GameObstacleManager::Reset() {
    // Cleared before the groups switch their obstacles off: a Disabled report raised by that finds
    // no current obstacle and is not counted as a pass.
    mCurrentObstacle = nullptr;
    mForcedRemoval = false;
    mForcedOut.clear(); // the groups switch them off below
    for (GameObstacleGroup* group : mGroups)
        group->Reset();
    mLastObstaclePuckHitCount = 0;
    if (m_ExtraLifeObstacle) m_ExtraLifeObstacle->gameObject()->SetActive(false);
    mCurrentGroupLevel = 0;
    mCurrentLevelObstaclesList.clear();
    mWorkingObstacleList.clear();
    // Stops at the first level with obstacles; if only levels 2 and 3 have any, the round starts
    // at 2.
    for (int32_t level = 0; level < MAX_GROUP_LEVEL; ++level) {
        CollectObstaclesAtLevel(level, mCurrentLevelObstaclesList);
        mCurrentGroupLevel = level;
        if (!mCurrentLevelObstaclesList.empty()) {
            GenerateRandomWorkingObstaclesList();
            return true;
        }
    }
    Engine::Log::Error("No group found < level 100", this);
    return false;
}

void GameObstacleManager::ResetForContinue() {
    mForcedRemoval = false;
    // The current obstacle and the shuffled list are left alone; only the wait for the next deal
    // starts over.
    mLastObstaclePuckHitCount = PaddleHits();
}

void GameObstacleManager::ForceRemoveCurrent() {
    if (mCurrentObstacle && (mCurrentObstacle->State() == GameObstacleState::Entering ||
                             mCurrentObstacle->State() == GameObstacleState::Active)) {
        Obstacle* leaving = mCurrentObstacle;
        mCurrentObstacle = nullptr; // forgotten first, so its Disabled report is not counted
        // Its exit animations may shrink only its art: it is switched off once the exit is over, so that
        // its colliders neither stay in the field nor score.
        mForcedOut.push_back(leaving);
        leaving->ExitObstacle();
    }
    // Set even when nothing was sent out here. An obstacle already Exiting stays current, and this
    // flag keeps its Disabled report from counting as passed.
    mForcedRemoval = true;
    mLastObstaclePuckHitCount = PaddleHits();
}

void GameObstacleManager::Update() {
    if (!mInited || mForcedRemoval || mCurrentObstacle) return;
    // If the last obstacle left at 7 paddle hits, the next one enters at 11.
    if (PaddleHits() < mLastObstaclePuckHitCount + PADDLE_HITS_PER_OBSTACLE) return;
    AddNextObstacle();
    // Also covers a deal that brought nothing in: the next try waits another 4 hits instead of
    // coming on the next frame.
    mLastObstaclePuckHitCount = PaddleHits();
}

void GameObstacleManager::AddNextObstacle() {
    GameState* state = mGameLogic ? mGameLogic->GetGameState() : nullptr;
    // The extra-life count goes down only in single player and only once two obstacles have been
    // passed; other deals leave it untouched.
    if (GameLogic::CurrentGameMode() == GameMode::SinglePlayer && state && state->ObstaclesPassed() >= 2) {
        if (Stats::Increment(StatIds::NextExtraLifeObstacle, -1) <= 0) {
            Obstacles::SetNextExtraLifeObstacleCounter();
            ShowExtraLifeObstacle();
            return;
        }
    }
    // A finished pass moves up one level. When that level has no obstacles the current list stays
    // and is shuffled again, so with obstacles at levels 0 and 1 only, level 1 repeats from then
    // on while the level number keeps rising.
    if (mWorkingObstacleList.empty()) {
        ++mCurrentGroupLevel;
        CollectObstaclesAtLevel(mCurrentGroupLevel, mNextLevelObstacles);
        // Swapped, not moved: both lists keep their storage for the next round.
        if (!mNextLevelObstacles.empty()) mCurrentLevelObstaclesList.swap(mNextLevelObstacles);
        GenerateRandomWorkingObstaclesList();
    }
    if (mWorkingObstacleList.empty()) return;
    // Made current before EnterObstacle, which reports state changes while it runs; the listener
    // has to recognise the obstacle by then.
    mCurrentObstacle = mWorkingObstacleList.front();
    mWorkingObstacleList.erase(mWorkingObstacleList.begin());
    std::erase(mForcedOut, mCurrentObstacle); // dealt again before its forced exit was over
    mCurrentObstacle->gameObject()->SetActive(true);
    mCurrentObstacle->EnterObstacle();
    if (state) state->ObstaclesFaced += 1;
}

void GameObstacleManager::ShowExtraLifeObstacle() {
    if (!m_ExtraLifeObstacle) return;
    mCurrentObstacle = m_ExtraLifeObstacle;
    // An entry left from a forced exit would catch the Disabled report that ends this appearance,
    // and mCurrentObstacle would stay set and block further deals.
    std::erase(mForcedOut, mCurrentObstacle);
    mCurrentObstacle->gameObject()->SetActive(true);
    mCurrentObstacle->EnterObstacle();
}

void GameObstacleManager::OnObstacleStateChange(Obstacle* obstacle, GameObstacleState state) {
    if (state != GameObstacleState::Disabled) return;
    // Checked before the current obstacle, since ForceRemoveCurrent has already emptied that slot.
    // These obstacles are only switched off; pacing and the passed count stay as they are.
    if (auto out = std::find(mForcedOut.begin(), mForcedOut.end(), obstacle); out != mForcedOut.end()) {
        mForcedOut.erase(out);
        obstacle->gameObject()->SetActive(false);
        return;
    }
    if (obstacle != mCurrentObstacle) return;
    obstacle->gameObject()->SetActive(false);
    mCurrentObstacle = nullptr;
    // Pacing counts from the moment an obstacle leaves, so hits made while it was in the field do
    // not bring the next one sooner.
    mLastObstaclePuckHitCount = PaddleHits();
    // The extra-life obstacle is left out of the passed count, just as ShowExtraLifeObstacle
    // leaves it out of the faced count.
    if (mForcedRemoval || obstacle == m_ExtraLifeObstacle) return;
    if (GameState* s = mGameLogic ? mGameLogic->GetGameState() : nullptr)
        s->SetObstaclesPassed(s->ObstaclesPassed() + 1);
}

} // namespace Plonkett::Game
