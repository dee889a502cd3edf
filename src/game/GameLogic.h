// The round controller: loads the chosen level beside the game scene, keeps the pool of pucks, moves
// both paddles from the two touch zones every frame, adds points for collisions, ends a single-player
// round when the last puck is lost and scores versus points. The round's phases are states of a state
// machine that it starts and switches at the two points it decides (round lost, point scored).
#pragma once
#include "engine/base/Event.h"
#include "engine/base/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "fsm/BasicFSM.h"
#include "game/CollisionPointsType.h"
#include "game/GameMode.h"
#include <optional>
#include <string>
#include <vector>

namespace Engine {
struct Affine2;
class Camera;
} // namespace Engine

namespace Plonkett::Game {

class GameLevel;
struct GameLevelDefinition;
class GameObstacleManager;
class GameState;
class InGameMessage;
class Paddle;
class Puck;
class TouchTracker;

class GameLogic : public Engine::Component {
public:
    using BasicFSMRoot = Corvane::Utils::BasicFSM::BasicFSMRoot;
    using BasicFSMState = Corvane::Utils::BasicFSM::BasicFSMState;

    static constexpr int VERSUS_TARGET_SCORE = 3;
    /// Start height of a new round's puck is 0; its start x is one of these.
    static constexpr float PUCK_START_X = 2.5f;

    Engine::Camera* m_GameCamera = nullptr;
    TouchTracker* m_TouchTracker = nullptr;
    GameState* m_GameState = nullptr;
    /// The obstacle sequencer; set in the scene, driven by this controller.
    GameObstacleManager* m_ObstacleManager = nullptr;
    InGameMessage* m_InGameMessage = nullptr;
    BasicFSMRoot* m_StateMachine = nullptr;
    BasicFSMState* m_PostInitState = nullptr;
    BasicFSMState* m_GameOverState = nullptr;
    BasicFSMState* m_VersusPlayerScoredState = nullptr;
    BasicFSMState* m_VersusGameOverState = nullptr;
    /// When set, this scene is loaded as the level in place of the chosen level's (test fields).
    std::string m_LevelSceneOverride;

    /// Raised at the end of every Reset.
    Engine::Event<> OnReset;
    /// The next Reset continues the round instead of starting a new one.
    bool ContinueInProgress = false;

    /// The live controller, or null.
    static GameLogic* Instance() { return sInstance; }

    Engine::Camera* GameCamera() const { return m_GameCamera; }
    GameState* GetGameState() const { return m_GameState; }
    GameObstacleManager* Obstacles() const { return m_ObstacleManager; }
    const std::vector<Puck*>& ActivePucks() const { return mActivePucks; }
    float GameMovingTime() const { return mGameMovingTime; }
    GameLevel* CurrentLevelData() const { return mCurrentLevelData; }
    const GameLevelDefinition* CurrentLevelDefinition() const { return mCurrentLevelDefinition; }
    bool inited() const { return mInited; }

    /// Numbers of the whole run (every round since the controller started, the current one included).
    struct RunTotals {
        int rounds = 0;
        int points = 0;
        int paddleHits = 0;
        int obstaclesFaced = 0;
        int obstaclesPassed = 0;
        int pucksLost = 0;
        int versusLeft = 0;
        int versusRight = 0;
    };
    RunTotals Totals() const;

    bool IsMoving() const { return mIsMoving; }
    /// Stores the flag and passes it to every active puck.
    void SetIsMoving(bool moving);
    /// Moving, or no puck in play: obstacles and effects animate while this holds.
    bool IsAnimating() const { return mIsMoving || mActivePucks.empty(); }

    /// Starts a new round, or continues one when ContinueInProgress is set.
    void Reset();
    void ApplyCollisionPoints(CollisionPointsType type);
    /// Adds a puck at the position moving in a random whole-degree direction.
    Puck* AddPuck(Engine::Vector3 pos);
    /// Adds a puck with the given initial velocity (the puck rescales it to its speed).
    Puck* AddPuck(Engine::Vector3 pos, Engine::Vector2 dir);
    void RemovePuck(Puck* puck);
    void ShowInGameMessage(const std::string& message);
    /// Hands a puck to the round as if it had entered an end zone.
    void OnPuckEnteredEndZone(Puck* puck);
    /// The game mode that applies now.
    static GameMode CurrentGameMode();
    /// A replay's stand-in for the player's restart or continue on the round's panels: resets the round
    /// through the next waiting state that resets, as the panels would.
    void ForceRestart(bool continued);
    /// A replay's stand-in for the game losing focus in play: pauses as the play state does then.
    void ForcePause();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    Engine::Routine DelayedInit();
    const std::string& LevelScenePath() const;
    void Init();
    /// The height a held zone asks of its paddle (clamped and in whole steps), or nothing while free.
    std::optional<float> HeldHeight(const Paddle* paddle, bool right, bool held,
                                    const Engine::Affine2* screenToWorld) const;
    /// Drives the paddle to the held height, or back towards the centre line.
    void FollowTouch(Paddle* paddle, std::optional<float> held);
    void SinglePlayerGameOver();

    static inline GameLogic* sInstance = nullptr;
    std::vector<Puck*> mActivePucks;
    std::vector<Puck*> mAvailablePucks;
    float mGameMovingTime = 0.0f;
    GameLevel* mCurrentLevelData = nullptr;
    const GameLevelDefinition* mCurrentLevelDefinition = nullptr;
    bool mInited = false;
    bool mLeftScoredLast = false;
    bool mIsMoving = false;
    bool mObstaclesMissing = false;
    void AddRoundToTotals();
    /// A new switched-off puck from the level's template, or null (logged) when it makes none.
    Puck* MakePuck();
    RunTotals mFinished;
};

} // namespace Plonkett::Game
