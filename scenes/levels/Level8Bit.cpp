/*
 * Builds the pixel-art level on top of the frame that all levels share. The frame comes first,
 * because it creates the GameLevel and the parent that the obstacles hang from. After that come
 * the palette snapping, the drawn-only decoration and the obstacles. The obstacles are sorted into
 * groups, each tagged with the numbers it serves, and each obstacle gets the same lifetime.
 */
#include "levels/Level8Bit.h"
#include "engine/scene/GameObject.h"
#include "game/FieldPixelArt.h"
#include "game/GameLevel.h"
#include "game/obstacles/BreakOutLooping.h"
#include "game/obstacles/BreakOutStatic.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "game/obstacles/utils/BreakOutCollider.h"
#include "game/obstacles/utils/LoopingColliderTrack.h"
#include "levels/EightBitPalette.h"
#include "levels/LevelGeometry.h"
#include "levels/LevelLooks.h"
#include "prefabs/ForceFieldPieces.h"
#include "prefabs/ObstaclePieces.h"
#include "prefabs/ShooterPieces.h"
#include <initializer_list>

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game::Obstacles;

namespace {

// The whole level keeps to its palette and to square shapes on a 0.2-unit grid.
using namespace EightBit;
constexpr float PIXEL = 0.2f;
/// How long each obstacle stays on the screen, in moving seconds.
constexpr int LIFE = 28;

/// Brick joints along the walls, a dotted net down the middle and a few pixel stars.
void DressScreen(GameObject* root) {
    // On each wall a sky strip covers y 4.6 to 4.8, right at the inner face, and the brick joints
    // sit behind it from 4.8 to 5.0.
    for (float side : {-1.0f, 1.0f}) {
        LevelDecor(root, SpriteShape::Box, {0, side * (WALL_INNER_Y + PIXEL * 0.5f)},
                   {ART_HALF_WIDTH * 2.0f, PIXEL}, SKY, 1);
        // Starting eight steps of 1.2 left of the field puts the first joint at -18.1, so the row
        // covers the art out to its left edge at -18. The bottom row is shifted by 0.6, half a
        // step.
        for (float x = -FIELD_HALF_WIDTH + 0.4f - 1.2f * 8.0f; x < ART_HALF_WIDTH; x += 1.2f)
            LevelDecor(root, SpriteShape::Box,
                       {x + (side > 0 ? 0.0f : 0.6f), side * (WALL_INNER_Y + PIXEL * 1.5f)},
                       {PIXEL * 0.5f, PIXEL}, INK, 1);
    }
    // Dashes 0.4 tall every 0.8 leave gaps of the same size; the first spans -4.4 to -4.0. The
    // default order of -9 keeps them just above the backdrop at -10.
    for (float y = -WALL_INNER_Y + 0.4f; y < WALL_INNER_Y; y += 0.8f)
        LevelDecor(root, SpriteShape::Box, {0, y}, {PIXEL, PIXEL * 2.0f}, NAVY);
    const Vector2 stars[] = {{-6.6f, 3.4f}, {-5.2f, -2.2f}, {-3.8f, 1.0f}, {-2.2f, -3.8f}, {2.6f, 3.8f},
                             {4.0f, -1.0f}, {5.4f, 2.4f},   {6.4f, -3.4f}, {-6.0f, 0.2f},  {6.0f, 0.6f}};
    for (Vector2 at : stars)
        LevelDecor(root, SpriteShape::Box, at, {PIXEL, PIXEL}, BLUE);
}

/// A standing column of blocks at `x`; the outermost two cannot be broken when `hardEnds`.
void Column(GameObject* g, BreakOutStatic* wall, float x, std::initializer_list<float> ys, bool hardEnds) {
    int i = 0;
    const int last = static_cast<int>(ys.size()) - 1;
    for (float y : ys) {
        // With five heights and hard ends, indices 0 and 4 become stone and 1 to 3 stay bricks. A
        // single height would be both first and last, hence stone.
        const bool breakable = !hardEnds || (i != 0 && i != last);
        // Creating a block under the object is not enough: the wall component works from this
        // list, so each block must be added to it as well.
        wall->m_Colliders.push_back(
            MakeBlock(g, breakable ? "Brick" : "Stone", {x, y}, {0.6f, 0.6f}, breakable, false));
        ++i;
    }
}

/// A column of blocks scrolling up or down at `x`.
void ScrollColumn(GameObject* g, const char* name, float x, bool up, float speed) {
    GameObject* column = GameObject::Create(name, g);
    auto* track = column->AddComponent<Utils::LoopingColliderTrack>();
    track->m_Direction = up ? Utils::ColliderTrackDirection::Up : Utils::ColliderTrackDirection::Down;
    track->m_Speed = speed;
    track->m_Spacing = 1.8f;
    // All three blocks start at y 0; spreading them out is left to the track. At a spacing of 1.8,
    // blocks 1.0 tall have 0.8 between them.
    for (int i = 0; i < 3; ++i)
        track->m_Blocks.push_back(MakeBlock(column, "Block", {x, 0.0f}, {0.6f, 1.0f}, true, true));
}

// Every piece stays within x, y in [-4, 4] and leaves more than a puck's width between pieces and walls.

void BrickColumn(GameObject* group) {
    GameObject* g = GameObject::Create("BrickColumn", group);
    Column(g, g->AddComponent<BreakOutStatic>(), 0.0f, {-3.2f, -1.6f, 0.0f, 1.6f, 3.2f}, true);
    WithLife(g, LIFE);
}

void Portals(GameObject* group) {
    MakeTeleporterPair(MakeComposite(group, "Portals", LIFE), {-2.8f, 2.2f}, {2.8f, -2.2f}, 0.7f);
}

// The track sits on a child object and not beside BreakOutLooping, so one obstacle can hold
// several columns that move independently.
void ScrollingColumn(GameObject* group) {
    GameObject* g = GameObject::Create("ScrollingColumn", group);
    g->AddComponent<BreakOutLooping>();
    WithLife(g, LIFE);
    ScrollColumn(g, "Column", 0.0f, true, 1.4f);
}

// Both columns feed the same wall component, so the seven blocks form one obstacle. The heights
// interleave: a gap in the left column, such as y 0 between -1 and 1, faces a block in the right
// one.
void Checkerboard(GameObject* group) {
    GameObject* g = GameObject::Create("Checkerboard", group);
    auto* wall = g->AddComponent<BreakOutStatic>();
    WithLife(g, LIFE);
    Column(g, wall, -1.6f, {-3.0f, -1.0f, 1.0f, 3.0f}, false);
    Column(g, wall, 1.6f, {-2.0f, 0.0f, 2.0f}, false);
}

// The portals take one diagonal and the bumpers the other, so the layout looks the same from
// either paddle when turned half a circle.
void PortalsAndPixels(GameObject* group) {
    GameObject* g = MakeComposite(group, "PortalsAndPixels", LIFE);
    MakeTeleporterPair(g, {-3.0f, 2.6f}, {3.0f, -2.6f}, 0.6f);
    MakeBumper(g, "Pixel0", {-1.2f, -1.2f}, 0.4f, ORANGE);
    MakeBumper(g, "Pixel1", {1.2f, 1.2f}, 0.4f, ORANGE);
}

void TwinScroll(GameObject* group) {
    GameObject* g = GameObject::Create("TwinScroll", group);
    g->AddComponent<BreakOutLooping>();
    WithLife(g, LIFE);
    ScrollColumn(g, "ColumnUp", -1.8f, true, 1.6f);
    ScrollColumn(g, "ColumnDown", 1.8f, false, 1.6f);
}

void ShipAndPortals(GameObject* group) {
    GameObject* g = MakeComposite(group, "ShipAndPortals", LIFE);
    MakeSpaceShip(g, "Ship", {0, 0});
    MakeTeleporterPair(g, {-3.2f, 2.8f}, {3.2f, -2.8f}, 0.6f);
}

// Each pair joins opposite corners: top left with bottom right, and bottom left with top right.
void CrossedPortals(GameObject* group) {
    GameObject* g = MakeComposite(group, "CrossedPortals", LIFE);
    MakeTeleporterPair(g, {-3.0f, 2.5f}, {3.0f, -2.5f}, 0.6f);
    MakeTeleporterPair(g, {-3.0f, -2.5f}, {3.0f, 2.5f}, 0.6f);
}

// TwinScroll is built once, in a group tagged both 2 and 3, instead of once for each. Counting it,
// numbers 0 and 1 have two obstacles each and 2 and 3 have three each.
void BuildEightBitObstacles(GameObject* parent) {
    GameObject* easy = MakeGroup(parent, "Level0", {0})->gameObject();
    BrickColumn(easy);
    Portals(easy);
    GameObject* moving = MakeGroup(parent, "Level1", {1})->gameObject();
    ScrollingColumn(moving);
    WithLife(SpaceShipObstacle(moving), LIFE);
    GameObject* mixed = MakeGroup(parent, "Level2", {2})->gameObject();
    Checkerboard(mixed);
    PortalsAndPixels(mixed);
    TwinScroll(MakeGroup(parent, "Level2And3", {2, 3})->gameObject());
    GameObject* hard = MakeGroup(parent, "Level3", {3})->gameObject();
    ShipAndPortals(hard);
    CrossedPortals(hard);
}

} // namespace

void BuildLevel8Bit(Scene& scene) {
    GameObject* root = BuildLevelFrame(scene, "Level8Bit", StyleOf(Game::GameLevelId::EightBit));
    auto* pixelArt = root->AddComponent<Game::FieldPixelArt>();
    pixelArt->m_PixelRows = PIXEL_ROWS;
    // The frame's style and the decoration take their colours from this same palette, so an exact
    // match exists for them when the picture is snapped.
    pixelArt->m_Palette = Palette();
    DressScreen(root);
    BuildEightBitObstacles(root->GetComponent<Game::GameLevel>()->CommonObstaclesParent);
}

} // namespace Plonkett::Scenes
