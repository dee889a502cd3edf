/*
 * Builds the Original level's obstacles and sorts them into groups by difficulty level.
 * BuildOriginalObstacles creates each group, lets the builder functions fill it, and finally gives
 * the bumpers their neon rims in one pass. Most obstacles are composites of bumpers or spinners;
 * the two block obstacles set up their own break-out component instead and receive their life
 * through WithLife.
 */
#include "levels/OriginalObstacles.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/BreakOutLooping.h"
#include "game/obstacles/BreakOutStatic.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "game/obstacles/utils/BreakOutCollider.h"
#include "game/obstacles/utils/LoopingColliderTrack.h"
#include "game/obstacles/utils/RandomPositionSet.h"
#include "levels/NeonDecor.h"
#include "prefabs/ObstaclePieces.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game::Obstacles;

namespace {

// AddNeonRims later darkens a bumper's body, so BUMPER and BOOST show at full strength only on the
// rims.
const Color BUMPER = Color::FromRGB(0x4FC3F7);
const Color BOOST = Color::FromRGB(0xFFA366);
const Color SPINNER = Color::FromRGB(0xB388FF);
/// The first level's obstacles stay briefly: the gentlest pace of the five levels.
constexpr int LIFE = 10;

// Every piece stays within x, y in [-4, 4] and keeps more than a puck's width free around it, so the puck
// always has a way past to both paddles.

void BumperTrio(GameObject* group) {
    GameObject* g = MakeComposite(group, "BumperTrio", LIFE);
    // The menu thumbnail draws bumpers at these same three positions, so move them there too. The
    // closest pairs are about 3.6 apart, which leaves about 2.5 free between their edges.
    MakeBumper(g, "Bumper0", {-1.8f, 0.0f}, 0.55f, BUMPER);
    MakeBumper(g, "Bumper1", {1.2f, 2.0f}, 0.55f, BUMPER);
    MakeBumper(g, "Bumper2", {1.2f, -2.0f}, 0.55f, BUMPER);
}

void Spinner(GameObject* group) {
    GameObject* g = MakeComposite(group, "Spinner", LIFE);
    MakeSpinner(g, "Bar", {0, 0}, {3.0f, 0.35f}, 45.0f, SPINNER);
}

void BoostPair(GameObject* group) {
    GameObject* g = MakeComposite(group, "BoostPair", LIFE);
    MakeBumper(g, "Boost0", {0.0f, 2.2f}, 0.6f, BOOST, 0.2f);
    MakeBumper(g, "Boost1", {0.0f, -2.2f}, 0.6f, BOOST, 0.2f);
}

// Six blocks in one column with gaps wider than the puck; the outer two cannot be broken.
void BrickWall(GameObject* group) {
    GameObject* g = GameObject::Create("BrickWall", group);
    // BreakOutStatic makes this object an obstacle, in place of MakeComposite. It has to be told
    // its blocks, so each one made below is added to m_Colliders.
    auto* wall = g->AddComponent<BreakOutStatic>();
    WithLife(g, LIFE);
    // Centres are 1.3 apart and blocks 0.6 high, so each gap is 0.7. The outer blocks end at 3.25
    // + 0.3 = 3.55.
    const float ys[] = {-3.25f, -1.95f, -0.65f, 0.65f, 1.95f, 3.25f};
    for (int i = 0; i < 6; ++i) {
        const bool breakable = i != 0 && i != 5;
        wall->m_Colliders.push_back(
            MakeBlock(g, breakable ? "Brick" : "Stone", {0.0f, ys[i]}, {0.5f, 0.6f}, breakable, false));
    }
}

// Four bumpers in one of three layouts, chosen each time the obstacle comes in.
void RandomBumpers(GameObject* group) {
    GameObject* g = MakeComposite(group, "RandomBumpers", LIFE);
    auto* set = g->AddComponent<Utils::RandomPositionSet>();
    // The pointers are kept because each layout below refers to the same four bumpers.
    GameObject* pieces[4];
    for (int i = 0; i < 4; ++i) {
        // All four start on the same spot; their real places come from the chosen layout.
        pieces[i] = MakeBumper(g, "Bumper", {0, 0}, 0.5f, BUMPER);
        set->m_Items.emplace_back(pieces[i]);
    }
    // Column i is the position of pieces[i], so each row needs one entry per bumper. The tightest
    // spacing is in the first row: neighbours are about 3.54 apart, which leaves 2.54 between
    // bumpers of radius 0.5. A new row must keep such room as well as the limit of 4.
    const Vector3 layouts[3][4] = {
        {{-2.5f, 0.0f, 0}, {0.0f, 2.5f, 0}, {2.5f, 0.0f, 0}, {0.0f, -2.5f, 0}},
        {{-2.0f, 2.0f, 0}, {2.0f, 2.0f, 0}, {-2.0f, -2.0f, 0}, {2.0f, -2.0f, 0}},
        {{-3.0f, 1.5f, 0}, {-1.0f, -1.5f, 0}, {1.0f, 1.5f, 0}, {3.0f, -1.5f, 0}},
    };
    const char* names[3] = {"Diamond", "Square", "Zigzag"};
    for (int l = 0; l < 3; ++l) {
        Utils::RandomPositionSetData data;
        data.Name = names[l];
        for (int i = 0; i < 4; ++i)
            data.Positions.push_back({pieces[i], layouts[l][i]});
        // `data` is created afresh in each pass, so moving it out leaves nothing that is used
        // again.
        set->m_PositionSets.push_back(std::move(data));
    }
}

void TwinSpinners(GameObject* group) {
    GameObject* g = MakeComposite(group, "TwinSpinners", LIFE);
    // Each bar reaches 1.1 from its pivot, so the pair spans x from -3.3 to 3.3 and stays at least
    // 2.2 apart in the middle, even with both bars level.
    MakeSpinner(g, "BarLeft", {-2.2f, 0}, {2.2f, 0.3f}, 70.0f, SPINNER);
    MakeSpinner(g, "BarRight", {2.2f, 0}, {2.2f, 0.3f}, 70.0f, SPINNER);
}

// Two columns of blocks scrolling in opposite directions, each block breakable.
void ScrollingColumns(GameObject* group) {
    GameObject* g = GameObject::Create("ScrollingColumns", group);
    // The tracks are not handed to this component; they are only placed below it, so keep the
    // columns as children of this object.
    g->AddComponent<BreakOutLooping>();
    WithLife(g, LIFE);
    const float xs[2] = {-1.5f, 1.5f};
    for (int c = 0; c < 2; ++c) {
        GameObject* column = GameObject::Create(c == 0 ? "ColumnUp" : "ColumnDown", g);
        auto* track = column->AddComponent<Utils::LoopingColliderTrack>();
        track->m_Direction = c == 0 ? Utils::ColliderTrackDirection::Up : Utils::ColliderTrackDirection::Down;
        track->m_Speed = 1.5f;
        track->m_Spacing = 1.6f;
        // The blocks of a column all start at y = 0. Their order in m_Blocks and the track's
        // spacing are what set them apart.
        for (int i = 0; i < 3; ++i)
            track->m_Blocks.push_back(MakeBlock(column, "Block", {xs[c], 0.0f}, {0.6f, 1.0f}, true, true));
    }
}

void BoostDiamond(GameObject* group) {
    GameObject* g = MakeComposite(group, "BoostDiamond", LIFE);
    // The boost is 0.3 here against 0.2 in BoostPair, in keeping with the harder level.
    MakeBumper(g, "Boost0", {-2.4f, 0.0f}, 0.5f, BOOST, 0.3f);
    MakeBumper(g, "Boost1", {0.0f, 2.4f}, 0.5f, BOOST, 0.3f);
    MakeBumper(g, "Boost2", {2.4f, 0.0f}, 0.5f, BOOST, 0.3f);
    MakeBumper(g, "Boost3", {0.0f, -2.4f}, 0.5f, BOOST, 0.3f);
}

} // namespace

void BuildOriginalObstacles(GameObject* parent) {
    GameObject* easy = MakeGroup(parent, "Level0", {0})->gameObject();
    BumperTrio(easy);
    Spinner(easy);
    GameObject* walls = MakeGroup(parent, "Level1", {1})->gameObject();
    BoostPair(walls);
    BrickWall(walls);
    GameObject* layouts = MakeGroup(parent, "Level2", {2})->gameObject();
    RandomBumpers(layouts);
    // This group serves two levels, so level 2 has two obstacles to draw on and level 3 has three.
    GameObject* spinners = MakeGroup(parent, "Level2And3", {2, 3})->gameObject();
    TwinSpinners(spinners);
    GameObject* hard = MakeGroup(parent, "Level3", {3})->gameObject();
    ScrollingColumns(hard);
    BoostDiamond(hard);
    // This comes last because it only finds bumpers that already exist; a group added after it
    // would stay without rims.
    AddNeonRims(parent);
}

} // namespace Plonkett::Scenes
