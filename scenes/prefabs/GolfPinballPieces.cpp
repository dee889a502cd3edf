/*
 * Builds the golf hole with its exits and the pinball flippers and targets, wiring colliders,
 * drawing and sounds into the components that run them. Drawing that the clips animate sits under
 * an "Art" child, while colliders stay outside it so that scaling the art cannot change what the
 * puck hits. Exits and the multi-ball spawn point are siblings of the piece that uses them,
 * reached through references stored in its component. The pinball fixtures are made once by a
 * shared helper and used in two ways: as a lasting table, or as a composite obstacle whose loose
 * pieces get transitions added afterwards.
 */
#include "prefabs/GolfPinballPieces.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/effects/PuckSplatCollisionGenerator.h"
#include "game/level/pinball/PinballFlipper.h"
#include "game/level/pinball/PinballTargetSet.h"
#include "game/obstacles/GolfHole.h"
#include "game/obstacles/utils/BasicTransitionSubObject.h"
#include "prefabs/GlowShapes.h"
#include "prefabs/ObstaclePieces.h"
#include <cmath>

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game::Obstacles;
using namespace Plonkett::Game::Level::Pinball;

namespace {

const Color HOLE = Color::FromRGB(0x9CFF6C);
const Color FLIPPER = Color::FromRGB(0xFF7AD9);
const Color TARGET = Color::FromRGB(0xFFE14D);
constexpr const char* ART = "Art";

/// Makes a node an animated piece of its composite: the art pops in and shrinks out.
void Piece(GameObject* g) {
    // The clips address a child named "Art", so the node must have one with its drawing in it.
    // Call this once per node, since it adds an animator each time.
    Animate(g, PieceAnimations());
    g->AddComponent<Utils::BasicTransitionSubObject>();
}

// One controller, built on the first call, serves every target; each target has its own animator
// and so its own state. Idle holds the lamp at a quarter of its opacity, and Active pops the art
// while holding it at full. The alpha path needs a "Lamp" under "Art", as MakePinballTargets names
// them.
std::shared_ptr<AnimatorController> TargetAnimations() {
    static const auto shared = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimationClip idle;
        idle.SetName("Idle").SetLength(0.0f);
        idle.Alpha("Art/Lamp", AnimationCurve::Constant(0.0f, 0.0f, 0.25f));
        c->AddState("Idle", std::move(idle));
        AnimationClip lit = Clips::ScalePop(0.25f, 1.3f, "Art");
        lit.Alpha("Art/Lamp", AnimationCurve::Constant(0.0f, 0.25f, 1.0f));
        c->AddState("Active", std::move(lit));
        return c;
    }();
    return shared;
}

} // namespace

// The hole's animator goes to its own component, whereas the exits are independent pieces with
// their own animators and transition components. An empty exit list leaves the hole with no
// destinations.
GameObject* MakeGolfHole(GameObject* parent, const char* name, Vector2 at,
                         const std::vector<HoleExit>& exits) {
    GameObject* g = MakeNode(parent, name, at);
    auto* mouth = g->AddComponent<CircleCollider2D>();
    // A radius of 0.5 matches the lip drawn below, a ring 1.0 across. The dark fill, at 1.3,
    // reaches a little past both.
    mouth->SetRadius(0.5f);
    mouth->SetTrigger(true);
    GameObject* art = GameObject::Create(ART, g);
    GlowFill(art, {1.3f, 1.3f}, Color::FromRGB(0x05070E), true, 1);
    // A broad pale lip on the mouth's edge, where the ball drops in: the cup shows by it on any green.
    SpriteRenderer::AddShape(GameObject::Create("Lip", art), SpriteShape::Ring, {1.0f, 1.0f},
                             Color::FromRGB(0xF4FAF0), 3)
        ->m_Shape.ringThickness = 0.3f;
    GameObject* flag = MakeNode(art, "Flag", {0.25f, 0.55f});
    SpriteRenderer::AddShape(flag, SpriteShape::Box, {0.05f, 0.9f}, Color::FromRGB(0xF2F4FF), 5)
        ->gameObject()
        ->transform()
        .SetLocalPosition({0, 0.45f, 0});
    GlowPolygon(MakeNode(flag, "Pennant", {0.02f, 0.75f}), {{0, 0.15f}, {0.4f, 0.0f}, {0, -0.15f}},
                Color::FromRGB(0xFF5C7A), 5);
    // The cover hangs from the hole itself, not from the art, so the clips do not scale it. It is
    // as wide as the dark fill, sorts at 12, above the hole's art, and starts switched off.
    GameObject* cover = GameObject::Create("Cover", g);
    SpriteRenderer* shade =
        SpriteRenderer::AddShape(cover, SpriteShape::Circle, {1.3f, 1.3f}, Color::FromRGB(0x05070E), 12);
    cover->SetActive(false);
    auto* hole = g->AddComponent<GolfHole>();
    hole->m_Animator = Animate(g, PieceAnimations());
    hole->m_CoverSprite = shade;
    hole->m_BallDropSound = BankSound("GolfBallDrop");
    for (const HoleExit& e : exits) {
        // Exits are placed in the parent's space, not relative to the hole. An exit of 200 degrees
        // turns the node by 110, so that its up, and the arrow drawn along it, points left and
        // slightly down.
        GameObject* exit = MakeNode(parent, "HoleExit", e.at, e.degrees - 90.0f); // its up is the way out
        GameObject* mark = GameObject::Create(ART, exit);
        GlowRing(mark, 0.3f, Color{HOLE.r, HOLE.g, HOLE.b, 0.7f});
        GlowPolygon(MakeNode(mark, "Arrow", {0, 0.45f}), {{-0.18f, 0}, {0, 0.22f}, {0.18f, 0}}, HOLE, 4);
        Piece(exit);
        hole->m_Destinations.push_back(exit);
    }
    return g;
}

// The node's origin is the pivot, and everything is drawn and collided along its local x axis from
// there. Being kinematic, the bar can be turned by its component but is not pushed back by the
// puck.
GameObject* MakePinballFlipper(GameObject* parent, const char* name, Vector2 at, float degrees, float swing) {
    constexpr float LENGTH = 1.9f;
    GameObject* g = MakeNode(parent, name, at, degrees);
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* bar = g->AddComponent<BoxCollider2D>();
    bar->SetSize({LENGTH, 0.28f});
    // Half the length moves the box so that it begins at the pivot; centred on the node, the
    // flipper would swing about its middle.
    bar->SetOffset({LENGTH * 0.5f, 0});
    bar->SetBounciness(1.0f);
    bar->SetFriction(0.0f);
    GameObject* zone = GameObject::Create("KickZone", g);
    auto* kick = zone->AddComponent<BoxCollider2D>();
    // The kick zone is as long as the bar but 0.7 high against 0.28, so it reaches 0.21 beyond
    // each face and can notice a puck just before it touches.
    kick->SetSize({LENGTH, 0.7f});
    kick->SetOffset({LENGTH * 0.5f, 0});
    kick->SetTrigger(true);
    GameObject* art = GameObject::Create(ART, g);
    GameObject* body = MakeNode(art, "Bar", {LENGTH * 0.5f, 0});
    SpriteRenderer::AddShape(body, SpriteShape::Capsule, {LENGTH + 0.2f, 0.5f},
                             Color{FLIPPER.r, FLIPPER.g, FLIPPER.b, 0.25f}, 3);
    SpriteRenderer::AddShape(GameObject::Create("Core", body), SpriteShape::Capsule, {LENGTH, 0.28f}, FLIPPER,
                             4);
    GlowRing(art, 0.16f, Color::FromRGB(0xF2F4FF), 5);
    g->AddComponent<Game::Effects::PuckSplatCollisionGenerator>()->m_PointsType =
        Game::CollisionPointsType::Normal;
    auto* flipper = g->AddComponent<PinballFlipper>();
    flipper->m_RotationValue = swing;
    flipper->m_FlipSound = BankSound("Flipper");
    return g;
}

// The row is centred on its own node, but the spawn point is placed in the parent's space, so
// moving the row does not move it. The order of m_Targets runs from left to right.
GameObject* MakePinballTargets(GameObject* parent, Vector2 at, int count, Vector2 spawn) {
    GameObject* g = MakeNode(parent, "Targets", at);
    // Struck colliders below report to this body's node, where the set listens.
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* set = g->AddComponent<PinballTargetSet>();
    const float step = 1.5f;
    for (int i = 0; i < count; ++i) {
        // With three targets this gives x = -1.5, 0 and 1.5; with two, -0.75 and 0.75. Targets are
        // 0.9 wide, which leaves gaps of 0.6.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step;
        GameObject* target = MakeNode(g, "Target", {x, 0});
        GameObject* hit = GameObject::Create("Hit", target);
        auto* box = hit->AddComponent<BoxCollider2D>();
        box->SetSize({0.9f, 0.3f});
        box->SetBounciness(1.0f);
        box->SetFriction(0.0f);
        hit->AddComponent<Game::Effects::PuckSplatCollisionGenerator>()->m_PointsType =
            Game::CollisionPointsType::Hard;
        GameObject* art = GameObject::Create(ART, target);
        GlowFrame(art, {0.9f, 0.3f}, TARGET, 3);
        SpriteRenderer::AddShape(GameObject::Create("Lamp", art), SpriteShape::RoundedBox, {0.8f, 0.22f},
                                 TARGET, 2);
        set->m_Targets.push_back(Animate(target, TargetAnimations()));
    }
    GameObject* spawnPoint = MakeNode(parent, "MultiBallSpawn", spawn);
    GlowRing(GameObject::Create(ART, spawnPoint), 0.3f, Color{TARGET.r, TARGET.g, TARGET.b, 0.5f});
    set->m_SpawnPoint = spawnPoint;
    set->m_DingSound = BankSound("PinballDing");
    set->m_MultiballSound = BankSound("PinballMultiBall");
    return g;
}

GameObject* GolfHoleObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "GolfHole", 18);
    // The exits lie in the four corners and send the puck outwards to the nearer side, tilted 20
    // degrees towards the middle line.
    MakeGolfHole(
        g, "Hole", {0, 0},
        {{{-3.0f, 2.6f}, 200.0f}, {{3.0f, -2.6f}, 20.0f}, {{3.0f, 2.6f}, -20.0f}, {{-3.0f, -2.6f}, 160.0f}});
    return g;
}

namespace {

/// The two flippers low on the table and the row of targets below the score line.
struct TableFixtures {
    GameObject* left;
    GameObject* right;
    GameObject* targets;
};

// The flippers mirror each other: the left bar points right and down at -20 degrees and swings to
// 15, the right one points left and down at 200 and swings to 165. At rest their tips are about
// 1.6 units apart. Braced initialisers run in order, so the pieces are created left, right,
// targets.
TableFixtures MakeTableFixtures(GameObject* parent) {
    return {MakePinballFlipper(parent, "LeftFlipper", {-2.6f, -3.4f}, -20.0f, 35.0f),
            MakePinballFlipper(parent, "RightFlipper", {2.6f, -3.4f}, 200.0f, -35.0f),
            MakePinballTargets(parent, {0, 3.0f}, 3, {0, 2.3f})};
}

} // namespace

GameObject* BuildPinballTable(GameObject* parent) {
    GameObject* table = MakeNode(parent, "Table", {0, 0});
    MakeTableFixtures(table);
    return table;
}

GameObject* PinballObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "Pinball", 25);
    const TableFixtures fixtures = MakeTableFixtures(g);
    // The target row is left out because its targets already have animators with states of their
    // own, and its node has no "Art" for the piece clips. The spawn point is a sibling of the row,
    // so it is fetched through the set.
    for (GameObject* piece :
         {fixtures.left, fixtures.right, fixtures.targets->GetComponent<PinballTargetSet>()->m_SpawnPoint})
        Piece(piece);
    return g;
}

} // namespace Plonkett::Scenes
