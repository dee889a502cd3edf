/*
 * Shows one catalogue obstacle in the real game scene. The name chosen at startup is kept in a
 * static string; the gallery builds the normal game and redirects its level to a field scene,
 * which builds that obstacle.
 */
#include "ObstacleGalleryScene.h"
#include "GameControllerScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "levels/LevelOriginal.h"
#include "prefabs/ObstacleCatalogue.h"
#include "prefabs/ObstaclePieces.h"
#include <cstdio>

namespace Plonkett::Scenes {

namespace {

// Must equal the name the field scene is registered under, as GameLogic loads the level by it.
constexpr const char* FIELD_SCENE = "ObstacleGalleryField";

// Starts as the first catalogue entry, so the catalogue must not be empty.
std::string& Chosen() {
    static std::string name = ObstacleCatalogue().front().name;
    return name;
}

} // namespace

// No value means carry on; a number is a status to finish with, 0 after the list and 2 for an
// unknown name.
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
    Engine::GameObject* root = BuildLevelFrame(scene, FIELD_SCENE, OriginalStyle(false));
    Engine::GameObject* parent = root->GetComponent<Game::GameLevel>()->CommonObstaclesParent;
    Engine::GameObject* group = MakeGroup(parent, "Gallery", {0})->gameObject();
    // The lookup finds an entry because Chosen only takes names from the catalogue.
    FindCatalogueObstacle(Chosen())->build(group);
}

} // namespace Plonkett::Scenes
