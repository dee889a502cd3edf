/*
 * Builds the two shooting obstacles: a turret with a trigger mouth and a turning barrel, and a
 * ship that fires bullets made from a prefab. In both, colliders and behaviour sit on the outer
 * node and the visuals on a child named Art, which the turret's clips scale. The obstacle
 * functions at the end wrap one piece each in a composite with a limited life.
 */
#include "prefabs/ShooterPieces.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/utils/SpaceShip.h"
#include "game/obstacles/utils/SpaceShipBullet.h"
#include "game/obstacles/utils/SpinningTurret.h"
#include "prefabs/GlowShapes.h"
#include "prefabs/ObstaclePieces.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game::Obstacles;

namespace {

const Color TURRET = Color::FromRGB(0xFFD08A);
const Color SHIP = Color::FromRGB(0x6CF0FF);
const Color SHOT = Color::FromRGB(0xFF6C6C);
constexpr const char* ART = "Art";
constexpr const char* TURRET_END = "Evt_CurrentAnimationComplete";

// Scales the Art child evenly on both axes and takes the clip's length from the last key, so
// AnimateOut, with its last key at 0.3, is 0.3 seconds long. The end time is read and the curve
// copied for x before it is moved into y; another order would use an emptied curve.
AnimationClip ScaleClip(const char* name, AnimationCurve curve) {
    AnimationClip clip;
    clip.SetName(name).SetLength(curve.endTime());
    clip.Curve(ART, AnimatedProperty::LocalScaleX, curve);
    clip.Curve(ART, AnimatedProperty::LocalScaleY, std::move(curve));
    return clip;
}

/// Every clip of the turret ends with its one event: in, out, a gulp on capture and a kick on firing.
std::shared_ptr<AnimatorController> TurretAnimations() {
    // Built on the first call and then shared by all turrets, so a change made through one
    // turret's controller would show in the others.
    static const auto shared = [] {
        auto c = std::make_shared<AnimatorController>();
        // Holds the art at scale 0 and is the one clip without an end event, since nothing waits
        // for it.
        c->AddState("Hidden", ScaleClip("Hidden", AnimationCurve::Constant(0.0f, 0.0f, 0.0f)));
        AnimationClip in = Clips::ScalePop(0.35f, 1.2f, ART);
        in.EndEvent(TURRET_END);
        c->AddState("AnimateIn", std::move(in));
        c->AddState(
            "AnimateOut",
            ScaleClip("AnimateOut", AnimationCurve::EaseInOut(0.0f, 1.0f, 0.3f, 0.0f)).EndEvent(TURRET_END));
        c->AddState("Capture",
                    ScaleClip("Capture", AnimationCurve({{0.0f, 1.0f}, {0.1f, 0.85f}, {0.2f, 1.0f}}))
                        .EndEvent(TURRET_END));
        c->AddState("Fire", ScaleClip("Fire", AnimationCurve({{0.0f, 1.0f}, {0.08f, 1.2f}, {0.3f, 1.0f}}))
                                .EndEvent(TURRET_END));
        return c;
    }();
    return shared;
}

Prefab BulletPrefab() {
    // The function runs for each bullet created, so each gets its own body, collider and glow. The
    // body is kinematic: hits do not push it off its course.
    return {"Bullet", [](GameObject* parent) {
                GameObject* g = GameObject::Create("Bullet", parent);
                auto* body = g->AddComponent<Rigidbody2D>();
                body->SetBodyType(RigidbodyType2D::Kinematic);
                auto* circle = g->AddComponent<CircleCollider2D>();
                circle->SetRadius(0.14f);
                circle->SetBounciness(1.0f);
                circle->SetFriction(0.0f);
                // The halo, 0.44 across, is wider than the collider at 0.28, so a near miss may
                // look like a touch.
                GlowFill(g, {0.44f, 0.44f}, Color{SHOT.r, SHOT.g, SHOT.b, 0.3f}, true, 6);
                GlowFill(g, {0.22f, 0.22f}, SHOT, true, 7);
                g->AddComponent<Utils::SpaceShipBullet>()->m_Speed = 7.0f;
                return g;
            }};
}

} // namespace

GameObject* MakeSpinningTurret(GameObject* parent, const char* name, Vector2 at, float radius) {
    GameObject* g = MakeNode(parent, name, at);
    auto* mouth = g->AddComponent<CircleCollider2D>();
    mouth->SetRadius(radius);
    // A trigger, so that a body can enter the mouth instead of bouncing off it.
    mouth->SetTrigger(true);
    // The visuals get a child of their own so that the clips can shrink them to nothing without
    // changing the size of the collider. Its name must stay the one the clips use.
    GameObject* art = GameObject::Create(ART, g);
    GlowFill(art, {radius * 2.0f, radius * 2.0f}, Color{TURRET.r, TURRET.g, TURRET.b, 0.55f}, true);
    GlowRing(art, radius, TURRET);
    // An empty pivot at the turret's centre; turning it swings the tube around. With a radius of
    // 0.75 the tube is centred 0.7125 out and is 0.675 long, so it reaches from 0.375 to 1.05,
    // past the rim.
    GameObject* barrel = GameObject::Create("Barrel", art);
    GameObject* tube = MakeNode(barrel, "Tube", {radius * 0.95f, 0});
    GlowFill(tube, {radius * 0.9f, radius * 0.55f}, TURRET, false, 5);
    GlowRing(art, radius * 0.45f, Color::FromRGB(0xFFE2B0), 6);
    Animate(g, TurretAnimations());
    auto* turret = g->AddComponent<Utils::SpinningTurret>();
    turret->m_TriggerCollider = mouth;
    turret->m_RotationTransform = barrel;
    turret->m_FlipDirectionRandomly = true;
    turret->m_CaptureSound = BankSound("TurretCapture");
    turret->m_SpinSound = BankSound("TurretSpin");
    turret->m_FireSound = BankSound("TurretFire");
    return g;
}

GameObject* MakeSpaceShip(GameObject* parent, const char* name, Vector2 at) {
    GameObject* g = MakeNode(parent, name, at);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    // Impacts can push the ship but not spin it.
    body->SetFreezeRotation(true);
    body->SetMass(2.0f);
    body->SetDrag(1.2f);
    auto* hull = g->AddComponent<CircleCollider2D>();
    hull->SetRadius(0.45f);
    hull->SetBounciness(1.0f);
    hull->SetFriction(0.0f);
    GameObject* art = GameObject::Create(ART, g);
    // The nose points along +x and the flame sits at the tail on the other side, so an unturned
    // ship faces right.
    GlowPolygon(art, {{0.6f, 0.0f}, {-0.45f, 0.4f}, {-0.25f, 0.0f}, {-0.45f, -0.4f}}, SHIP, 4);
    GameObject* flame = MakeNode(art, "Flame", {-0.45f, 0});
    GlowFill(flame, {0.3f, 0.18f}, Color::FromRGB(0xFFB84D), true, 3);
    auto* ship = g->AddComponent<Utils::SpaceShip>();
    ship->m_BulletTemplate = BulletPrefab();
    ship->m_RotationMult = 2.5f;
    ship->m_FireRate = 1.6f;
    ship->m_BoostPower = 300.0f;
    ship->m_BoostTime = 0.6f;
    // A field 9 wide and 6.4 high, centred on the origin.
    ship->m_Bounds = Rect::MinMax(-4.5f, -3.2f, 4.5f, 3.2f);
    ship->m_FireSound = BankSound("ShipShot");
    ship->m_Animator = Animate(g, PieceAnimations());
    return g;
}

// The composite carries the life of 18 seconds, and the turret inside is placed at its centre.
GameObject* SpinningTurretObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "SpinningTurret", 18);
    MakeSpinningTurret(g, "Turret", {0, 0}, 0.75f);
    return g;
}

GameObject* SpaceShipObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "SpaceShip", 18);
    MakeSpaceShip(g, "Ship", {0, 0});
    return g;
}

} // namespace Plonkett::Scenes
