/*
 * Provides the common groundwork for obstacles (nodes, animators, sounds, groups and composites)
 * and builds the plain pieces: bumpers, spinners, wall blocks and the extra-life pickup. A piece
 * is a node with a collider and an "Art" child that holds its drawing. The clips here scale that
 * child, so names and paths have to agree. Pieces of the same sort share one lazily built
 * controller, and each object gets its own animator to play it. A composite is the parent that
 * carries the lifetime, and pieces are added below it.
 */
#include "prefabs/ObstaclePieces.h"
#include "audio/Audio.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/effects/PuckSplatCollisionGenerator.h"
#include "game/effects/RotatingBumperClick.h"
#include "game/obstacles/BasicBumper.h"
#include "game/obstacles/ExtraLifePickup.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "game/obstacles/GenericSubObjectObstacle.h"
#include "game/obstacles/utils/BasicTransitionSubObject.h"
#include "game/obstacles/utils/BreakOutCollider.h"
#include "game/obstacles/utils/BumperBoost.h"
#include "game/obstacles/utils/ConstantRotation.h"
#include "prefabs/EffectPrefabs.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game::Obstacles;
using Game::CollisionPointsType;
using Game::Effects::PuckSplatCollisionGenerator;

namespace {

// Clips scale the piece's art, never its node: colliders follow their node's scale.
constexpr const char* ART = "Art";

// The same curve drives both axes, so the art keeps its proportions. The first use copies the
// curve and only the second may move it, since a moved-from curve would leave the other axis
// without its keys.
AnimationClip Scale(const char* name, float length, AnimationCurve curve) {
    AnimationClip clip;
    clip.SetName(name).SetLength(length);
    clip.Curve(ART, AnimatedProperty::LocalScaleX, curve);
    clip.Curve(ART, AnimatedProperty::LocalScaleY, std::move(curve));
    return clip;
}

AnimationClip Shrink(const char* name, float length) {
    return Scale(name, length, AnimationCurve::EaseInOut(0.0f, 1.0f, length, 0.0f));
}

/// The exit clip of a piece whose container waits for its end.
AnimationClip ShrinkOut(const char* name, float length) {
    // The event is what tells the container that the piece has gone. A clip used as a waited-for
    // exit must carry it, or the wait would not end.
    return Shrink(name, length).EndEvent("Evt_AnimOutComplete");
}

// Blocks of break-out walls: their obstacle times their exit, so no clip carries an end event.
std::shared_ptr<AnimatorController> BlockAnimations() {
    static const auto shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("IdleIn", Scale("IdleIn", 0.0f, AnimationCurve::Constant(0.0f, 0.0f, 1.0f)));
        c->AddState("TransitionIn", Clips::ScalePop(0.25f, 1.2f, ART));
        c->AddState("TransitionOut", Shrink("TransitionOut", 0.3f));
        c->AddState("Destroyed", Shrink("Destroyed", 0.15f));
        return c;
    }();
    return shared;
}

void Shape(GameObject* g, SpriteShape shape, Vector2 size, Color color) {
    // The child has to be named ART, the path used by the clips.
    SpriteRenderer::AddShape(GameObject::Create(ART, g), shape, size, color, 2);
}

} // namespace

// The position is local to the parent, with z at 0. Angles are in degrees about z,
// counter-clockwise, and a zero angle leaves the new node's rotation untouched.
GameObject* MakeNode(GameObject* parent, const char* name, Vector2 at, float degrees) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    if (degrees != 0.0f) g->transform().SetLocalEulerAngles({0, 0, degrees});
    return g;
}

// Adds a new animator on every call, so use it once per object. The controller may be shared by
// many objects, since the state being played belongs to the animator.
Animator* Animate(GameObject* g, std::shared_ptr<AnimatorController> controller) {
    auto* animator = g->AddComponent<Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

Halverd::AudioSystem::AudioEvent* BankSound(const char* name) {
    // Callers give only the short name: "BumperIn" is looked up as "ObstacleEventBank/BumperIn".
    return Halverd::AudioSystem::Audio::GetEvent(std::string("ObstacleEventBank/") + name);
}

// These states serve the force fields, golf hole and flippers as well as the pieces here, so a
// change to one clip changes them all. IdleOut holds the art at zero scale, which hides it while
// the collider keeps its size. TransitionOut is the one clip that ends with the completion event.
std::shared_ptr<AnimatorController> PieceAnimations() {
    static const auto shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("IdleOut", Scale("IdleOut", 0.0f, AnimationCurve::Constant(0.0f, 0.0f, 0.0f)));
        c->AddState("IdleIn", Scale("IdleIn", 0.0f, AnimationCurve::Constant(0.0f, 0.0f, 1.0f)));
        c->AddState("TransitionIn", Clips::ScalePop(0.35f, 1.2f, ART));
        c->AddState("TransitionOut", ShrinkOut("TransitionOut", 0.3f));
        return c;
    }();
    return shared;
}

Game::GameObstacleGroup* MakeGroup(GameObject* parent, const char* name, std::vector<int> levels) {
    auto* group = GameObject::Create(name, parent)->AddComponent<Game::GameObstacleGroup>();
    group->m_GroupIds = std::move(levels);
    return group;
}

GameObject* MakeComposite(GameObject* parent, const char* name, int lifeSeconds) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<GenericSubObjectObstacle>()->m_MaxLifeSeconds = lifeSeconds;
    return g;
}

// Replaces the lifetime given when the obstacle was built and returns the same object, so it can
// wrap a builder call, as in WithLife(MakeComposite(group, "Walls", 18), 30). An object without an
// obstacle component is returned unchanged; a null one must not be passed.
GameObject* WithLife(GameObject* obstacle, int seconds) {
    if (auto* o = obstacle->GetComponent<Game::Obstacles::GameObstacleAbstract>())
        o->m_MaxLifeSeconds = seconds;
    return obstacle;
}

// The radius sets the collider, the disc and the reach of the flash: 0.5 gives a disc 1.0 across
// and a light range of 2.0. There is no rigid body, as the bumper does not move by itself. Its own
// component receives the animator and the sounds for entering and leaving.
GameObject* MakeBumper(GameObject* parent, const char* name, Vector2 at, float radius, Color color,
                       float boost) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    // Full bounciness with no friction returns the puck at the speed it came in with and without
    // dragging it sideways; any gain comes from the boost below.
    circle->SetBounciness(1.0f);
    circle->SetFriction(0.0f);
    Shape(g, SpriteShape::Circle, {radius * 2.0f, radius * 2.0f}, color);
    auto* splat = g->AddComponent<PuckSplatCollisionGenerator>();
    splat->m_PointsType = CollisionPointsType::Hard;
    splat->m_SoundFX = PuckSplatCollisionGenerator::PuckSplatSound::Bumper;
    splat->m_EffectColor = color;
    AddHitFlash(g, color, radius * 4.0f);
    // A boost of zero or less adds no component, leaving a bumper that just reflects.
    if (boost > 0.0f) g->AddComponent<Utils::BumperBoost>()->m_BoostAmount = boost;
    auto* bumper = g->AddComponent<BasicBumper>();
    bumper->m_Animator = Animate(g, PieceAnimations());
    bumper->m_TransitionInSound = BankSound("BumperIn");
    bumper->m_TransitionOutSound = BankSound("BumperOut");
    return g;
}

GameObject* MakeSpinner(GameObject* parent, const char* name, Vector2 at, Vector2 size,
                        float degreesPerSecond, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    auto* body = g->AddComponent<Rigidbody2D>();
    // The bar turns by script, and a kinematic body lets its collider move with it while the
    // puck's hits cannot knock it out of place or slow it.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetBounciness(1.0f);
    box->SetFriction(0.0f);
    Shape(g, SpriteShape::RoundedBox, size, color);
    auto* splat = g->AddComponent<PuckSplatCollisionGenerator>();
    splat->m_PointsType = CollisionPointsType::Hard;
    splat->m_EffectColor = color;
    // The light reaches 0.9 of the bar's length, so a bar 3 long gets a range of 2.7, and it is
    // dimmer than a bumper's default 1.2.
    AddHitFlash(g, color, size.x * 0.9f, 0.9f);
    auto* spin = g->AddComponent<Utils::ConstantRotation>();
    spin->RotationSpeed = {0, 0, degreesPerSecond};
    spin->m_RandomDirection = true;
    spin->m_InitialRotation = Utils::ConstantRotation::InitialRotation::Random;
    // After the rotation, so that its first angle is the one the rotation starts from.
    auto* click = g->AddComponent<Game::Effects::RotatingBumperClick>();
    click->m_ClickSound = BankSound("RotatingBumperClick");
    click->m_RotationThreshold = 30;
    Animate(g, PieceAnimations());
    g->AddComponent<Utils::BasicTransitionSubObject>();
    return g;
}

// Returns the component rather than the node, so a wall can collect its blocks directly. Breakable
// decides three things together: the colour, the points type and whether a hit removes the block;
// a solid block scores as Hard and stays.
Utils::BreakOutCollider* MakeBlock(GameObject* parent, const char* name, Vector2 at, Vector2 size,
                                   bool breakable, bool kinematic) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    // A body of its own makes the block report its hits itself. Without one, its collider belongs
    // to a body further up, if there is one, or else stays static.
    if (kinematic) g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetBounciness(1.0f);
    box->SetFriction(0.0f);
    const Color color = breakable ? Color::FromRGB(0xE86A92) : Color::FromRGB(0xA9B4CF);
    Shape(g, SpriteShape::RoundedBox, size, color);
    g->AddComponent<PuckSplatCollisionGenerator>()->m_PointsType =
        breakable ? CollisionPointsType::Normal : CollisionPointsType::Hard;
    Animate(g, BlockAnimations());
    auto* block = g->AddComponent<Utils::BreakOutCollider>();
    block->m_RemoveOnCollision = breakable;
    return block;
}

// Returns the composite's obstacle component with its root switched off, so the caller has to
// activate it before the pickup can appear.
GameObstacleAbstract* MakeExtraLifeObstacle(GameObject* parent) {
    GameObject* root = MakeComposite(parent, "ExtraLifeObstacle", 12);
    // Switched off before the pickup is added, so that everything below is put together under an
    // inactive root.
    root->SetActive(false);
    GameObject* g = GameObject::Create("ExtraLifePickup", root);
    auto* trigger = g->AddComponent<CircleCollider2D>();
    // The radius of 0.6 matches the ring, drawn 1.2 across. As a trigger it lets the puck fly
    // through while collecting.
    trigger->SetRadius(0.6f);
    trigger->SetTrigger(true);
    Shape(g, SpriteShape::Ring, {1.2f, 1.2f}, Color::FromRGB(0x5CF28B));
    // This controller is not the shared one because it needs a "Collected" state. It is built anew
    // on each call and kept alive by the animator.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("IdleOut", Scale("IdleOut", 0.0f, AnimationCurve::Constant(0.0f, 0.0f, 0.0f)));
    controller->AddState("TransitionIn", Clips::ScalePop(0.4f, 1.2f, ART));
    controller->AddState("TransitionOut", ShrinkOut("TransitionOut", 0.3f));
    // Being collected swells and fades the ring: after 0.2 of the 0.4 seconds it is at scale 1.4
    // and half opaque. It ends with the same event as TransitionOut, so the container learns that
    // the pickup is gone whether it was taken or timed out.
    AnimationClip collected = Scale("Collected", 0.4f, AnimationCurve::Linear(0.0f, 1.0f, 0.4f, 1.8f));
    collected.Alpha(ART, AnimationCurve::Linear(0.0f, 1.0f, 0.4f, 0.0f)).EndEvent("Evt_AnimOutComplete");
    controller->AddState("Collected", std::move(collected));
    auto* pickup = g->AddComponent<ExtraLifePickup>();
    pickup->m_Animator = Animate(g, std::move(controller));
    return root->GetComponent<GameObstacleAbstract>();
}

} // namespace Plonkett::Scenes
