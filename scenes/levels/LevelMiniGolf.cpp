/*
 * Builds the mini golf level: the common frame first, then the flat dressing of the green, then
 * obstacles grouped by difficulty. BuildLevelMiniGolf hands the frame's root to the dressing and
 * its GameLevel's CommonObstaclesParent to the obstacle step, so the frame has to exist before
 * either. Small builder functions each add one obstacle to the group they are given, and the level
 * list of that group says which difficulties it belongs to.
 */
#include "levels/LevelMiniGolf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameLevel.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "levels/LevelGeometry.h"
#include "levels/LevelLooks.h"
#include "prefabs/ForceFieldPieces.h"
#include "prefabs/GolfPinballPieces.h"
#include "prefabs/ObstaclePieces.h"

namespace Plonkett::Scenes {

using namespace Engine;

namespace {

using namespace MiniGolfLook;
/// How long each obstacle stays on the green, in moving seconds.
constexpr int LIFE = 30;

/// Mown stripes across the green and sand traps in the corners, clear of where pieces stand.
void DressGreen(GameObject* root) {
    // Every other band of 1.8 is mown lighter, centred on the field and on to the edges of the art.
    for (int i = -10; i <= 10; i += 2)
        LevelDecor(root, SpriteShape::Box, {1.8f * static_cast<float>(i), 0}, {1.8f, WALL_INNER_Y * 2.0f},
                   GRASS_STRIPE);
    // Two overlapping ellipses give each trap an irregular outline. They end outside the pieces'
    // range of x in [-4, 4]: the left pair stops at -5.6 + 1.3 = -4.3 and -5.0 + 0.8 = -4.2, the
    // right pair at 4.1. The menu thumbnail repeats these numbers, so change both together.
    LevelDecor(root, SpriteShape::Circle, {-5.6f, 3.3f}, {2.6f, 1.6f}, SAND, -8);
    LevelDecor(root, SpriteShape::Circle, {-5.0f, 3.6f}, {1.6f, 1.1f}, SAND, -8);
    LevelDecor(root, SpriteShape::Circle, {5.5f, -3.3f}, {2.8f, 1.5f}, SAND, -8);
    LevelDecor(root, SpriteShape::Circle, {4.8f, -3.6f}, {1.4f, 1.0f}, SAND, -8);
}

/// A windmill: a blade turning under a stone hub.
void Windmill(GameObject* g, const char* name, Vector2 at, float blade) {
    GameObject* hub = MakeBumper(g, name, at, 0.45f, HUB);
    MakeSpinner(g, "Blade", at, {blade, 0.32f}, 60.0f, BLADE);
    // The blade is a sibling of the hub, not a child, so this lifts only the hub's renderers above
    // it. Adding the same 10 to each keeps the hub's own layers in order.
    for (Renderer* r : hub->GetComponentsInChildren<Renderer>(true))
        r->m_SortingOrder += 10;
}

// Every piece stays within x, y in [-4, 4] and leaves more than a puck's width between pieces and walls.

void Stones(GameObject* group) {
    GameObject* g = MakeComposite(group, "Stones", LIFE);
    MakeBumper(g, "Stone0", {-1.6f, 1.5f}, 0.5f, STONE);
    MakeBumper(g, "Stone1", {1.5f, -1.4f}, 0.6f, STONE);
    MakeBumper(g, "Stone2", {0.6f, 2.6f}, 0.4f, STONE);
}

void OneWindmill(GameObject* group) {
    Windmill(MakeComposite(group, "Windmill", LIFE), "Hub", {0, 0}, 3.6f);
}

void TunnelAndStone(GameObject* group) {
    GameObject* g = MakeComposite(group, "Tunnel", LIFE);
    MakeTeleporterPair(g, {-3.0f, 2.4f}, {3.0f, -2.4f}, 0.7f);
    MakeBumper(g, "Stone", {0, 0}, 0.5f, STONE);
}

void HoleAndStones(GameObject* group) {
    GameObject* g = MakeComposite(group, "HoleAndStones", LIFE);
    // The two listed points mirror each other through the centre: the position is negated, and 200
    // - 180 gives 20.
    MakeGolfHole(g, "Hole", {0, 0}, {{{-3.0f, 2.6f}, 200.0f}, {{3.0f, -2.6f}, 20.0f}});
    MakeBumper(g, "Stone0", {-2.6f, -1.6f}, 0.5f, STONE);
    MakeBumper(g, "Stone1", {2.6f, 1.6f}, 0.5f, STONE);
}

void TwinWindmills(GameObject* group) {
    GameObject* g = MakeComposite(group, "TwinWindmills", LIFE);
    // A blade of 3.0 reaches 1.5 from its hub, so the outermost x is 2.4 + 1.5 = 3.9, just inside
    // the limit of 4. The 3.6 blade of OneWindmill would reach 4.2 here.
    Windmill(g, "HubLeft", {-2.4f, 1.2f}, 3.0f);
    Windmill(g, "HubRight", {2.4f, -1.2f}, 3.0f);
}

void WindmillInTheBreeze(GameObject* group) {
    GameObject* g = MakeComposite(group, "WindmillInTheBreeze", LIFE);
    Windmill(g, "Hub", {0, 0}, 3.0f);
    MakeWindTunnel(g, "Updraft", {-3.3f, -4.4f}, {1.3f, 4.0f}, 90.0f, 24.0f);
    MakeWindTunnel(g, "Downdraft", {3.3f, 4.4f}, {1.3f, 4.0f}, -90.0f, 24.0f);
}

void TwoHoles(GameObject* group) {
    GameObject* g = MakeComposite(group, "TwoHoles", LIFE);
    MakeGolfHole(g, "HoleUp", {-2.4f, 1.4f}, {{{2.4f, 2.8f}, -20.0f}, {{2.4f, -2.8f}, 20.0f}});
    MakeGolfHole(g, "HoleDown", {2.4f, -1.4f}, {{{-2.4f, 2.8f}, 200.0f}, {{-2.4f, -2.8f}, 160.0f}});
}

void BuildMiniGolfObstacles(GameObject* parent) {
    GameObject* easy = MakeGroup(parent, "Level0", {0})->gameObject();
    Stones(easy);
    // This obstacle is built without a life argument, so WithLife sets it on the finished object;
    // MakeComposite takes it directly.
    WithLife(GolfHoleObstacle(easy), LIFE);
    GameObject* wind = MakeGroup(parent, "Level1", {1})->gameObject();
    OneWindmill(wind);
    WithLife(WindTunnelObstacle(wind), LIFE);
    GameObject* mixed = MakeGroup(parent, "Level2", {2})->gameObject();
    TunnelAndStone(mixed);
    HoleAndStones(mixed);
    // Listing two levels shares one obstacle between them, which brings levels 2 and 3 to three
    // obstacles each.
    TwinWindmills(MakeGroup(parent, "Level2And3", {2, 3})->gameObject());
    GameObject* hard = MakeGroup(parent, "Level3", {3})->gameObject();
    WindmillInTheBreeze(hard);
    TwoHoles(hard);
}

} // namespace

void BuildLevelMiniGolf(Scene& scene) {
    GameObject* root = BuildLevelFrame(scene, "LevelMiniGolf", StyleOf(Game::GameLevelId::MiniGolf));
    DressGreen(root);
    BuildMiniGolfObstacles(root->GetComponent<Game::GameLevel>()->CommonObstaclesParent);
}

} // namespace Plonkett::Scenes
