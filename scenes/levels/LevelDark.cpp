/*
 * Builds the level that is seen by its lights. It takes the shared frame, darkens the field, then
 * lights the walls and paddles and swaps in a puck that carries its own light. Obstacles are made
 * in two steps: the pieces are created under a composite, then GlowPieces lights whatever is there
 * at that moment. That makes the order of calls inside each obstacle function matter.
 */
#include "levels/LevelDark.h"
#include "engine/render/Light2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/FieldDarkness.h"
#include "game/GameLevel.h"
#include "game/Paddle.h"
#include "game/effects/DarkPuckLightCompensation.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "levels/LevelGeometry.h"
#include "levels/LevelLooks.h"
#include "levels/NeonDecor.h"
#include "prefabs/ForceFieldPieces.h"
#include "prefabs/ObstaclePieces.h"
#include "prefabs/PuckPrefab.h"
#include "prefabs/ShooterPieces.h"
#include <initializer_list>

namespace Plonkett::Scenes {

using namespace Engine;

namespace {

using namespace DarkLook;
/// How long each obstacle stays in the dark, in moving seconds.
constexpr int LIFE = 44;
/// Embers flare the puck on: in the dark it comes back faster than it left.
constexpr float EMBER_KICK = 0.5f;

// The light is a child object, so it moves with its parent and is removed from view with it.
// Callers that need to steer the light use the returned pointer.
Light2D* Glow(GameObject* parent, Color color, float range, float intensity) {
    auto* light = GameObject::Create("Light", parent)->AddComponent<Light2D>();
    light->m_Color = color;
    light->m_Range = range;
    light->m_Intensity = intensity;
    return light;
}

/// Lights every piece directly under a composite, so the field shows only as far as its glow, and
/// draws the pieces themselves glowing over the darkness.
void GlowPieces(GameObject* composite, Color color, float range) {
    // Each light goes under a piece and not under the composite itself, so childCount stays the
    // same while the loop runs.
    for (int i = 0; i < composite->childCount(); ++i)
        Glow(composite->GetChild(i), color, range, 0.9f);
    for (Renderer* r : composite->GetComponentsInChildren<Renderer>(true))
        r->m_Glows = true;
}

/// Dim lamps along the walls and a faint glowing edge on each show where the field ends; the paddles
/// glow.
void LightFrame(GameObject* root, Game::GameLevel* level) {
    AddWallEdges(GameObject::Create("WallEdges", root), WALL_EDGE, true);
    for (float side : {-1.0f, 1.0f})
        for (float x = -15.0f; x <= 15.0f; x += 3.0f) {
            // Eleven lamps per wall, from x -15 to 15, sit 0.3 behind the wall's face. At 3.0
            // apart, ranges of 1.8 overlap, which leaves no dark break between neighbours.
            GameObject* lamp = GameObject::Create("WallLamp", root);
            lamp->transform().SetLocalPosition({x, side * (WALL_INNER_Y + 0.3f), 0});
            Glow(lamp, LAMP, 1.8f, 0.45f);
        }
    for (Game::Paddle* paddle : {level->LeftPaddle, level->RightPaddle})
        Glow(paddle->gameObject(), PADDLE, 2.4f, 0.8f);
    // Replaces the plain puck template that BuildLevelFrame stored, so this has to run after the
    // frame is built.
    level->m_PuckTemplate = DarkLitPuck();
}

/// Small lit embers that kick the puck on, added to a composite beside its own pieces.
void Embers(GameObject* g, std::initializer_list<Vector2> spots) {
    for (Vector2 at : spots)
        Glow(MakeBumper(g, "Ember", at, 0.4f, EMBER, EMBER_KICK), EMBER, 1.4f, 0.9f);
}

// Every piece stays within x, y in [-4, 4] and leaves more than a puck's width between pieces and walls.

void SmallVortex(GameObject* group) {
    GameObject* g = MakeComposite(group, "SmallVortex", LIFE);
    MakeVortex(g, "Vortex", {0, 0}, 1.8f, 22.0f);
    GlowPieces(g, VIOLET, 2.6f);
    // Added after GlowPieces on purpose of order: each ember brings its own light, and adding them
    // earlier would give them a second, violet one.
    Embers(g, {{-3.0f, -2.6f}, {3.0f, 2.6f}});
}

void Portals(GameObject* group) {
    GameObject* g = MakeComposite(group, "Portals", LIFE);
    MakeTeleporterPair(g, {-3.0f, 2.0f}, {3.0f, -2.0f}, 0.8f);
    GlowPieces(g, Color::FromRGB(0x5CF2A0), 1.8f);
    Embers(g, {{0.0f, 2.6f}, {0.0f, -2.6f}});
}

void Ship(GameObject* group) {
    GlowPieces(WithLife(SpaceShipObstacle(group), LIFE), Color::FromRGB(0x6CF0FF), 2.0f);
}

// These bumpers are made directly and not through Embers, because GlowPieces already gives each of
// them its light.
void EmberBumpers(GameObject* group) {
    GameObject* g = MakeComposite(group, "EmberBumpers", LIFE);
    MakeBumper(g, "Ember0", {-2.0f, 1.8f}, 0.55f, EMBER, EMBER_KICK);
    MakeBumper(g, "Ember1", {2.0f, -1.8f}, 0.55f, EMBER, EMBER_KICK);
    MakeBumper(g, "Ember2", {0.0f, 0.0f}, 0.5f, EMBER, EMBER_KICK);
    GlowPieces(g, EMBER, 1.6f);
}

void TwinVortices(GameObject* group) {
    GameObject* g = MakeComposite(group, "TwinVortices", LIFE);
    MakeVortex(g, "VortexUp", {-2.6f, 1.4f}, 1.5f, 22.0f);
    MakeVortex(g, "VortexDown", {2.6f, -1.4f}, 1.5f, 22.0f);
    GlowPieces(g, VIOLET, 2.2f);
}

// One GlowPieces call covers the whole composite, so the teleporters shine violet along with the
// vortex.
void PortalsAroundVortex(GameObject* group) {
    GameObject* g = MakeComposite(group, "PortalsAroundVortex", LIFE);
    MakeVortex(g, "Vortex", {0, 0}, 1.4f, 20.0f);
    MakeTeleporterPair(g, {-3.2f, 2.6f}, {3.2f, -2.6f}, 0.6f);
    GlowPieces(g, VIOLET, 1.8f);
}

// Here the embers exist before GlowPieces runs, so it lights them together with the ship, all in
// the ember colour.
void ShipAndEmbers(GameObject* group) {
    GameObject* g = MakeComposite(group, "ShipAndEmbers", LIFE);
    MakeSpaceShip(g, "Ship", {0, 0});
    MakeBumper(g, "Ember0", {-3.0f, 2.8f}, 0.4f, EMBER, EMBER_KICK);
    MakeBumper(g, "Ember1", {3.0f, -2.8f}, 0.4f, EMBER, EMBER_KICK);
    GlowPieces(g, EMBER, 1.6f);
}

// The light's range of 3.2 is larger than the 2.6 the vortex is made with. The other vortices keep
// the same relation, for example 1.5 with 2.2.
void DeepVortex(GameObject* group) {
    GameObject* g = MakeComposite(group, "DeepVortex", LIFE);
    MakeVortex(g, "Vortex", {0, 0}, 2.6f, 30.0f);
    GlowPieces(g, VIOLET, 3.2f);
}

void ShipAndPortals(GameObject* group) {
    GameObject* g = MakeComposite(group, "ShipAndPortals", LIFE);
    MakeSpaceShip(g, "Ship", {0, 0});
    MakeTeleporterPair(g, {-3.2f, 2.8f}, {3.2f, -2.8f}, 0.6f);
    GlowPieces(g, Color::FromRGB(0x6CF0FF), 1.8f);
}

// ShipAndEmbers is shared by 2 and 3 through one group, so those numbers have three obstacles
// each, while 0 and 1 have two.
void BuildDarkObstacles(GameObject* parent) {
    GameObject* easy = MakeGroup(parent, "Level0", {0})->gameObject();
    SmallVortex(easy);
    Portals(easy);
    GameObject* glowing = MakeGroup(parent, "Level1", {1})->gameObject();
    Ship(glowing);
    EmberBumpers(glowing);
    GameObject* mixed = MakeGroup(parent, "Level2", {2})->gameObject();
    TwinVortices(mixed);
    PortalsAroundVortex(mixed);
    ShipAndEmbers(MakeGroup(parent, "Level2And3", {2, 3})->gameObject());
    GameObject* hard = MakeGroup(parent, "Level3", {3})->gameObject();
    DeepVortex(hard);
    ShipAndPortals(hard);
}

} // namespace

Prefab DarkLitPuck() {
    Prefab puck = PuckPrefab(PUCK);
    // The plain puck's build function is copied into the lambda, since the local prefab is gone by
    // the time a puck is made. Each build runs it first, because the light needs the finished puck
    // as its parent.
    return {puck.name, [base = puck.build](GameObject* parent) {
                GameObject* g = base(parent);
                // With a range of 4.2 and an intensity of 1.6 this is the strongest light the
                // level sets up; paddles get 2.4 and 0.8.
                Light2D* light = Glow(g, PUCK, 4.2f, 1.6f);
                g->AddComponent<Game::DarkPuckLightCompensation>()->LightToOffset = light->gameObject();
                return g;
            }};
}

void BuildLevelDark(Scene& scene) {
    GameObject* root = BuildLevelFrame(scene, "LevelDark", StyleOf(Game::GameLevelId::Dark));
    // BuildLevelFrame has already added this component and filled in the paddles and obstacle
    // parent that the calls below use.
    auto* level = root->GetComponent<Game::GameLevel>();
    root->AddComponent<Game::FieldDarkness>()->m_Darkness = DARKNESS;
    LightFrame(root, level);
    BuildDarkObstacles(level->CommonObstaclesParent);
}

} // namespace Plonkett::Scenes
