// A real round (the GameController scene) on a stand-in Original level whose obstacles each test
// builds, with a fresh stats store and a remote configuration double.
#pragma once
#include "SceneRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "game/StatIds.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "game/obstacles/GameObstacleManager.h"
#include "game/obstacles/SimpleTestObstacle.h"
#include "game/persistence/StatsFixture.h"
#include "levels/LevelGeometry.h"
#include "levels/LevelOriginal.h"
#include <functional>
#include <memory>
#include <vector>

namespace Testing {

class ObstacleRoundTest : public StatsTest {
protected:
    using Obstacle = Plonkett::Game::Obstacles::GameObstacleAbstract;
    using State = Plonkett::Game::Obstacles::GameObstacleState;

    ObstacleRoundTest() {
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
        Plonkett::Scenes::RegisterAll();
    }
    ~ObstacleRoundTest() override {
        Engine::Services::Reset();
        Engine::SceneManager::RegisterScene("LevelOriginal", Plonkett::Scenes::BuildLevelOriginal);
    }

    /// Loads the round with a level whose obstacles `build` puts below the obstacle parent (the real
    /// Original level when `build` is empty), and steps until the round controller is ready.
    void StartRound(std::function<void(Engine::GameObject*)> build = {}) {
        if (build)
            Engine::SceneManager::RegisterScene("LevelOriginal", [build](Engine::Scene& scene) {
                Engine::GameObject* root = Plonkett::Scenes::BuildLevelFrame(scene, "LevelOriginal", {});
                build(root->GetComponent<Plonkett::Game::GameLevel>()->CommonObstaclesParent);
            });
        Engine::SceneManager::LoadScene("GameController");
        for (int i = 0; i < 10 && !(logic() && logic()->inited()); ++i)
            Step();
    }

    /// A round whose level holds one unused obstacle and the pieces `build` puts on the obstacle parent.
    void StartWithPieces(std::function<void(Engine::GameObject*)> build) {
        StartRound([build](Engine::GameObject* parent) {
            Simple(Group(parent, {0})->gameObject(), "Unused");
            build(parent);
        });
    }
    /// Takes every puck out of play (the round then animates without moving).
    void ClearPucks() {
        while (!logic()->ActivePucks().empty())
            logic()->RemovePuck(logic()->ActivePucks().front());
    }

    static Plonkett::Game::GameObstacleGroup* Group(Engine::GameObject* parent, std::vector<int> ids) {
        auto* g =
            Engine::GameObject::Create("Group", parent)->AddComponent<Plonkett::Game::GameObstacleGroup>();
        g->m_GroupIds = std::move(ids);
        return g;
    }
    /// An obstacle that enters and leaves at once, named so tests can tell them apart.
    static Obstacle* Simple(Engine::GameObject* parent, std::string name, int life = -1) {
        auto* o = Engine::GameObject::Create(std::move(name), parent)
                      ->AddComponent<Plonkett::Game::Obstacles::SimpleTestObstacle>();
        o->m_MaxLifeSeconds = life;
        return o;
    }

    Plonkett::Game::GameLogic* logic() const { return Plonkett::Game::GameLogic::Instance(); }
    Plonkett::Game::GameObstacleManager* manager() const { return logic()->Obstacles(); }
    Plonkett::Game::GameState* state() const { return logic()->GetGameState(); }
    Obstacle* current() const { return manager()->CurrentObstacle(); }
    /// Counts paddle hits the way the round does, then lets a frame run.
    void Hits(int n) {
        state()->PaddleHits += n;
        Step();
    }
    /// Deals the next obstacle (4 hits), lets it finish at once and returns its name ("" when none came).
    std::string DealAndPass() {
        Hits(Plonkett::Game::GameObstacleManager::PADDLE_HITS_PER_OBSTACLE);
        Obstacle* o = current();
        if (!o) return {};
        std::string name = o->gameObject()->name();
        o->ExitObstacle();
        Step();
        return name;
    }
};

} // namespace Testing
