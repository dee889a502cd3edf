#include "ObstacleGalleryScene.h"
#include "GameControllerScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "levels/LevelGeometry.h"
#include "prefabs/ObstacleCatalogue.h"
#include "prefabs/ObstaclePieces.h"
#include <cstdio>

namespace Plonkett::Scenes {

namespace {

constexpr const char* FIELD_SCENE = "ObstacleGalleryField";

std::string& Chosen() {
    static std::string name = ObstacleCatalogue().front().name;
    return name;
}

} // namespace

std::optional<int> ChooseGalleryObstacle(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name == "list") {
        for (const CatalogueObstacle& o : ObstacleCatalogue())
            std::printf("%s\n", o.name);
        return 0;
    }
    if (!FindCatalogueObstacle(name)) {
        std::fprintf(stderr, "plonkett: unknown obstacle '%s' (--obstacle list prints the names)\n",
                     name.c_str());
        return 2;
    }
    Chosen() = name;
    return std::nullopt;
}

const std::string& GalleryObstacle() {
    return Chosen();
}

void BuildObstacleGallery(Engine::Scene& scene) {
    BuildGameController(scene);
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (auto* logic = root->GetComponentInChildren<Game::GameLogic>(true))
            logic->m_LevelSceneOverride = FIELD_SCENE;
}

void BuildObstacleGalleryField(Engine::Scene& scene) {
    LevelStyle style;
    style.background = Engine::Color::FromRGB(0x101426);
    style.wall = Engine::Color::FromRGB(0x3A4A7A);
    style.paddle = Engine::Color::FromRGB(0xF2F4FF);
    style.puck = Engine::Color::FromRGB(0xFFD23F);
    Engine::GameObject* root = BuildLevelFrame(scene, FIELD_SCENE, style);
    Engine::GameObject* parent = root->GetComponent<Game::GameLevel>()->CommonObstaclesParent;
    Engine::GameObject* group = MakeGroup(parent, "Gallery", {0})->gameObject();
    FindCatalogueObstacle(Chosen())->build(group);
}

} // namespace Plonkett::Scenes
