#include "levels/LevelPinball.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameLevel.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "levels/LevelGeometry.h"
#include "levels/LevelLooks.h"
#include "levels/PinballTableLights.h"
#include "prefabs/ForceFieldPieces.h"
#include "prefabs/GlowShapes.h"
#include "prefabs/GolfPinballPieces.h"
#include "prefabs/ObstaclePieces.h"
#include "prefabs/ShooterPieces.h"

namespace Plonkett::Scenes {

using namespace Engine;

namespace {

using namespace PinballLook;
/// Pop bumpers kick the puck away faster than it came.
constexpr float POP_KICK = 0.3f;
/// How long each obstacle stays on the table, in moving seconds.
constexpr int LIFE = 24;

/// Table markings: a shine along each rail and the centre circle on the felt, and the table's lamps.
void DressTable(GameObject* root) {
    for (float side : {-1.0f, 1.0f})
        LevelDecor(root, SpriteShape::Box, {0, side * (WALL_INNER_Y + 0.12f)}, {ART_HALF_WIDTH * 2.0f, 0.08f},
                   CHROME_SHINE, 1);
    LevelDecor(root, SpriteShape::Ring, {0, 0}, {4.2f, 4.2f}, FELT_LINE);
    LevelDecor(root, SpriteShape::Ring, {0, 0}, {1.0f, 1.0f}, FELT_LINE);
    BuildTableLamps(root, FELT);
}

/// A pop bumper: the bumper under a chrome rim and a bright cap, both scaling with the bumper's art;
/// a hit flashes the cap and the lamps around it.
void PopBumper(GameObject* g, const char* name, Vector2 at, float radius, Color color, float boost = 0.0f) {
    GameObject* bumper = MakeBumper(g, name, at, radius, color, boost);
    GameObject* art = bumper->Find("Art");
    GlowRing(art, radius * 0.92f, CHROME_SHINE, 3);
    GameObject* cap = GameObject::Create("Cap", art);
    AddPopFlash(bumper, SpriteRenderer::AddShape(cap, SpriteShape::Circle, {radius * 0.9f, radius * 0.9f},
                                                 Color::Lerp(color, CHROME_SHINE, 0.45f), 5));
}

// Every piece stays within x, y in [-4, 4] and leaves more than a puck's width between pieces, walls and
// the table's fixtures: the targets along y = 3 (x within +-2), their multi-ball spawn at (0, 2.3) and the
// flippers low on the table, pivoting at (+-2.6, -3.4) with their tips reaching y = -2.8 when open.

void PopBumpers(GameObject* group) {
    GameObject* g = MakeComposite(group, "PopBumpers", LIFE);
    PopBumper(g, "Pop0", {-1.8f, 1.6f}, 0.6f, POP, POP_KICK);
    PopBumper(g, "Pop1", {1.8f, 1.6f}, 0.6f, POP, POP_KICK);
    PopBumper(g, "Pop2", {0.0f, -1.6f}, 0.6f, POP, POP_KICK);
}

void FlipLane(GameObject* group) {
    MakeVelocityFlip(MakeComposite(group, "FlipLane", LIFE), "Lane", {0, 0}, {1.0f, 5.6f});
}

// One turret per obstacle: a shot from one turret into another would hold the puck twice in a row.
void TurretAndPops(GameObject* group) {
    GameObject* g = MakeComposite(group, "TurretAndPops", LIFE);
    MakeSpinningTurret(g, "Turret", {0, 0}, 0.7f);
    PopBumper(g, "Pop0", {-2.6f, 1.9f}, 0.5f, POP, POP_KICK);
    PopBumper(g, "Pop1", {2.6f, -1.9f}, 0.5f, POP, POP_KICK);
}

void GoldDiamond(GameObject* group) {
    GameObject* g = MakeComposite(group, "GoldDiamond", LIFE);
    PopBumper(g, "Gold0", {-2.4f, -0.3f}, 0.5f, POP_GOLD, 0.25f);
    PopBumper(g, "Gold1", {0.0f, 1.2f}, 0.5f, POP_GOLD, 0.25f);
    PopBumper(g, "Gold2", {2.4f, -0.3f}, 0.5f, POP_GOLD, 0.25f);
    PopBumper(g, "Gold3", {0.0f, -1.8f}, 0.5f, POP_GOLD, 0.25f);
}

void FlipAndPops(GameObject* group) {
    GameObject* g = MakeComposite(group, "FlipAndPops", LIFE);
    MakeVelocityFlip(g, "Lane", {0, 0}, {0.9f, 3.0f});
    PopBumper(g, "Pop0", {-2.6f, 1.9f}, 0.55f, POP, POP_KICK);
    PopBumper(g, "Pop1", {2.6f, -1.9f}, 0.55f, POP, POP_KICK);
}

void TurretAndSidePops(GameObject* group) {
    GameObject* g = MakeComposite(group, "TurretAndSidePops", LIFE);
    MakeSpinningTurret(g, "Turret", {0, -1.2f}, 0.7f);
    PopBumper(g, "Pop0", {-2.6f, 0.4f}, 0.5f, POP, POP_KICK);
    PopBumper(g, "Pop1", {2.6f, 0.4f}, 0.5f, POP, POP_KICK);
}

void TwinFlipLanes(GameObject* group) {
    GameObject* g = MakeComposite(group, "TwinFlipLanes", LIFE);
    MakeVelocityFlip(g, "LaneLeft", {-2.5f, 0}, {0.9f, 5.0f});
    MakeVelocityFlip(g, "LaneRight", {2.5f, 0}, {0.9f, 5.0f});
}

void TurretBetweenLanes(GameObject* group) {
    GameObject* g = MakeComposite(group, "TurretBetweenLanes", LIFE);
    MakeSpinningTurret(g, "Turret", {0, 0}, 0.65f);
    MakeVelocityFlip(g, "LaneLeft", {-2.8f, 0}, {0.8f, 4.0f});
    MakeVelocityFlip(g, "LaneRight", {2.8f, 0}, {0.8f, 4.0f});
}

void BuildPinballObstacles(GameObject* parent) {
    GameObject* easy = MakeGroup(parent, "Level0", {0})->gameObject();
    PopBumpers(easy);
    FlipLane(easy);
    TurretAndPops(MakeGroup(parent, "Level1", {1})->gameObject());
    GameObject* mixed = MakeGroup(parent, "Level2", {2})->gameObject();
    GoldDiamond(mixed);
    FlipAndPops(mixed);
    TurretAndSidePops(MakeGroup(parent, "Level2And3", {2, 3})->gameObject());
    GameObject* hard = MakeGroup(parent, "Level3", {3})->gameObject();
    TwinFlipLanes(hard);
    TurretBetweenLanes(hard);
}

} // namespace

void BuildLevelPinball(Scene& scene) {
    GameObject* root = BuildLevelFrame(scene, "LevelPinball", StyleOf(Game::GameLevelId::Pinball));
    DressTable(root);
    // The flippers and the target set are the table's own: they stand through the whole round while the
    // obstacles come and go around them.
    BuildPinballTable(root);
    auto* level = root->GetComponent<Game::GameLevel>();
    // The round's puck, a multi-ball's four, and three more still falling out of the last one.
    level->m_PucksAtOnce = 8;
    BuildPinballObstacles(level->CommonObstaclesParent);
}

} // namespace Plonkett::Scenes
