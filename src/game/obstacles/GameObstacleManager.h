// The obstacle sequencer of a round: deals the level's obstacles one at a time, every 4 paddle hits,
// from shuffled passes over rising difficulty levels; slips in the extra-life obstacle every so often;
// counts obstacles faced and passed. Owned and driven by the round controller.
#pragma once
#include "engine/scene/Component.h"
#include <cstdint>
#include <map>
#include <vector>

namespace Plonkett::Game {

class GameLogic;
class GameObstacleGroup;
namespace Obstacles {
class GameObstacleAbstract;
enum class GameObstacleState : int32_t;
} // namespace Obstacles

class GameObstacleManager : public Engine::Component {
public:
    using Obstacle = Obstacles::GameObstacleAbstract;
    /// Levels searched for a first obstacle at Reset.
    static constexpr int32_t MAX_GROUP_LEVEL = 100;
    /// Paddle hits between one obstacle leaving and the next entering.
    static constexpr int32_t PADDLE_HITS_PER_OBSTACLE = 4;

    int32_t m_DefaultObstacleLifeTimeSecs = 20;
    /// The extra-life obstacle; set in the scene, belongs to no group.
    Obstacle* m_ExtraLifeObstacle = nullptr;

    int32_t DefaultObstacleLifeTimeSecs() const { return m_DefaultObstacleLifeTimeSecs; }
    /// The obstacle in play, or null.
    Obstacle* CurrentObstacle() const { return mCurrentObstacle; }
    int32_t CurrentGroupLevel() const { return mCurrentGroupLevel; }
    bool ForcedRemoval() const { return mForcedRemoval; }

    /// Once per level scene, after the controller found the level and before the first Reset.
    void Init(GameLogic* gameLogic);
    /// Start of a fresh round. False, with the error logged, when no level below 100 has an obstacle.
    bool Reset();
    /// A round resumes: pacing restarts from the current paddle hits, the sequence carries on.
    void ResetForContinue();
    /// Play stopped: the current obstacle is sent out uncounted (switched off when its exit is over) and
    /// nothing new enters until a reset.
    void ForceRemoveCurrent();
    /// Called by the manager's own frame handler when 4 paddle hits have been counted.
    void AddNextObstacle();

protected:
    void Awake() override;
    void Update() override;

private:
    /// Replaces `out` with the obstacles of the groups at this level (its storage is reused).
    void CollectObstaclesAtLevel(int32_t level, std::vector<Obstacle*>& out) const;
    void GenerateRandomWorkingObstaclesList();
    void ShowExtraLifeObstacle();
    void OnObstacleStateChange(Obstacle* obstacle, Obstacles::GameObstacleState state);
    void Listen(Obstacle* obstacle);
    int32_t PaddleHits() const;

    std::map<int32_t, std::vector<GameObstacleGroup*>> mGroupsByLevel;
    std::vector<GameObstacleGroup*> mGroups;
    int32_t mCurrentGroupLevel = 0;
    std::vector<Obstacle*> mCurrentLevelObstaclesList;
    std::vector<Obstacle*> mWorkingObstacleList;
    std::vector<Obstacle*> mTempObstacleSortList;
    std::vector<Obstacle*> mNextLevelObstacles;
    GameLogic* mGameLogic = nullptr;
    Obstacle* mCurrentObstacle = nullptr;
    /// Obstacles sent out by a forced removal, switched off (uncounted) once their exit is over.
    std::vector<Obstacle*> mForcedOut;
    int32_t mLastObstaclePuckHitCount = 0;
    bool mForcedRemoval = false;
    bool mInited = false;
};

} // namespace Plonkett::Game
