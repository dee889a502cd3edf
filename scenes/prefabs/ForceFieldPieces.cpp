/*
 * Assembles the zones that act on the puck without blocking it, then offers them as ready-made
 * obstacles. A builder makes a node, gives it a trigger area, draws it with glow shapes, and hands
 * the references to the component that acts during play. The vortex, the wind tunnel and the
 * portals draw under an "Art" child because the shared piece clips scale that path and leave the
 * trigger at full size. The flip zone has no such child or animator, so its component gets the
 * collider container, fill sprite and particles directly. The obstacle functions at the end place
 * these pieces under a composite with a life of 18 seconds.
 */
#include "prefabs/ForceFieldPieces.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/VelocityFlip.h"
#include "game/obstacles/utils/BasicTransitionSubObject.h"
#include "game/obstacles/utils/ConstantRotation.h"
#include "game/obstacles/utils/TeleporterCollider.h"
#include "game/obstacles/utils/Vortex.h"
#include "game/obstacles/utils/WindTunnel.h"
#include "prefabs/GlowShapes.h"
#include "prefabs/ObstaclePieces.h"
#include <cmath>

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Game::Obstacles;

namespace {

const Color VORTEX = Color::FromRGB(0xA898FF);
const Color WIND = Color::FromRGB(0xC4F7F9);
const Color FLIP = Color::FromRGB(0xFFD0E8);
const Color PORTAL = Color::FromRGB(0xA6F7CB);
/// How strongly a zone's fill tints the field: its rim shows where it is, the fill that it is there.
constexpr float ZONE_FILL = 0.6f;

/// The child the piece clips scale (see PieceAnimations).
GameObject* Art(GameObject* g) {
    return GameObject::Create("Art", g);
}

void Spin(GameObject* g, float degreesPerSecond) {
    g->AddComponent<Utils::ConstantRotation>()->RotationSpeed = {0, 0, degreesPerSecond};
}

/// Three curved arms of dots turning about the centre: the swirl of the vortex.
void SwirlArms(GameObject* art, float radius, Color color) {
    // The dots hang from a node of their own so that turning it leaves the art node, which the
    // clips scale, and the zone's rings unrotated.
    GameObject* arms = GameObject::Create("Arms", art);
    Spin(arms, 140.0f);
    for (int arm = 0; arm < 3; ++arm)
        for (int i = 1; i <= 6; ++i) {
            // f runs from 1/6 to 1, never 0, so no dot lands on the centre, where the three arms
            // would pile up.
            const float f = static_cast<float>(i) / 6.0f;
            // 2.0944 radians is a third of a turn, which spaces the arms evenly. The second term
            // bends each arm: its last dot is 2.2 radians, about 126 degrees, further round than a
            // straight arm from the centre would put it.
            const float a = static_cast<float>(arm) * 2.0944f + f * 2.2f;
            GameObject* dot = MakeNode(arms, "Dot", {std::cos(a) * radius * f, std::sin(a) * radius * f});
            Color c = color;
            // Dots fade and shrink outwards: the innermost has alpha 0.88 and a diameter of 0.2,
            // the outermost 0.3 and 0.1.
            c.a = 1.0f - f * 0.7f;
            const float d = 0.1f + 0.12f * (1.0f - f);
            SpriteRenderer::AddShape(dot, SpriteShape::Circle, {d, d}, c, 4);
        }
}

} // namespace

// Collider, fill and outer ring all come from the same radius, so the rim drawn is the edge of the
// pull. The swirl stops at 0.95 of it to stay inside the rim. The animator goes straight to the
// vortex component, so no separate transition component is added, unlike on the portals.
GameObject* MakeVortex(GameObject* parent, const char* name, Vector2 at, float radius, float maxForce) {
    GameObject* g = MakeNode(parent, name, at);
    auto* area = g->AddComponent<CircleCollider2D>();
    area->SetRadius(radius);
    area->SetTrigger(true);
    GameObject* art = Art(g);
    GlowFill(art, {radius * 2.0f, radius * 2.0f}, Color{VORTEX.r, VORTEX.g, VORTEX.b, ZONE_FILL}, true);
    GlowRing(art, radius, VORTEX);
    GlowRing(art, radius * 0.55f, Color{VORTEX.r, VORTEX.g, VORTEX.b, 0.6f});
    SwirlArms(art, radius * 0.95f, Color::FromRGB(0xC8B8FF));
    auto* vortex = g->AddComponent<Utils::Vortex>();
    vortex->m_CircleCollider = area;
    vortex->m_MaxForce = maxForce;
    vortex->m_Animator = Animate(g, PieceAnimations());
    vortex->m_WindSound = BankSound("WindLoop");
    return g;
}

GameObject* MakeWindTunnel(GameObject* parent, const char* name, Vector2 at, Vector2 size, float degrees,
                           float maxForce) {
    GameObject* g = MakeNode(parent, name, at);
    // Local up is already at 90 degrees, hence the subtraction: a wind towards 0 (right) turns the
    // node by -90, and one towards 90 leaves it unrotated.
    g->transform().SetLocalEulerAngles({0, 0, degrees - 90.0f}); // its up is the wind's direction
    auto* area = g->AddComponent<BoxCollider2D>();
    area->SetSize(size);
    // A box is centred on its offset, so half the length puts the near edge on the node's origin.
    // The "Body" node below carries the same shift, and the two must change together or the
    // drawing leaves the area that pushes.
    area->SetOffset({0, size.y * 0.5f}); // the origin is the windy end
    area->SetTrigger(true);
    GameObject* art = Art(g);
    GameObject* body = MakeNode(art, "Body", {0, size.y * 0.5f});
    GlowFill(body, size, Color{WIND.r, WIND.g, WIND.b, ZONE_FILL}, false);
    GlowFrame(body, size, WIND);
    // Chevrons pointing downwind, fading with the push.
    for (int i = 0; i < 3; ++i) {
        // Places the chevrons at 20, 50 and 80 percent of the length. Subtracting half converts to
        // the body's centred space: a length of 4.6 gives -1.38, 0 and 1.38. Their alphas fall
        // from 0.9 through 0.65 to 0.4.
        const float y = size.y * (0.2f + 0.3f * static_cast<float>(i)) - size.y * 0.5f;
        const float w = size.x * 0.3f;
        Color c = WIND;
        c.a = 0.9f - 0.25f * static_cast<float>(i);
        GameObject* chevron = MakeNode(body, "Chevron", {0, y});
        GlowPolygon(chevron, {{-w, -0.15f}, {0, 0.25f}, {w, -0.15f}, {0, 0.05f}}, c);
    }
    auto* tunnel = g->AddComponent<Utils::WindTunnel>();
    tunnel->m_BoxCollider = area;
    tunnel->m_MaxForce = maxForce;
    tunnel->m_Animator = Animate(g, PieceAnimations());
    tunnel->m_WindSound = BankSound("WindLoop");
    return g;
}

// Collider and drawing sit on two separate children, so the component can switch or fade one
// without the other. The fill, frame, trigger and particle box share one size and have to stay
// equal for the zone to look like what it does.
GameObject* MakeVelocityFlip(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* g = MakeNode(parent, name, at);
    // The triggers sit on a child; this body makes their callbacks reach the zone's own component.
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* colliders = GameObject::Create("Colliders", g);
    auto* area = colliders->AddComponent<BoxCollider2D>();
    area->SetSize(size);
    area->SetTrigger(true);
    GameObject* fill = GameObject::Create("Fill", g);
    SpriteRenderer* body = SpriteRenderer::AddShape(fill, SpriteShape::RoundedBox, size,
                                                    Color{FLIP.r, FLIP.g, FLIP.b, ZONE_FILL}, 1);
    GlowFrame(fill, size, FLIP, 3);
    // Up-and-down arrows in the middle tell what the zone does.
    for (int s = -1; s <= 1; s += 2) {
        // The sign moves the arrow off the centre and also turns its tip outwards: the upper one
        // spans 0.45 to 0.75, the lower one mirrors it.
        GameObject* arrow = MakeNode(fill, "Arrow", {0, 0.45f * static_cast<float>(s)});
        const float d = 0.3f * static_cast<float>(s);
        GlowPolygon(arrow, {{-0.3f, 0}, {0, d}, {0.3f, 0}}, FLIP, 4);
    }
    auto* particles = g->AddComponent<ParticleSystem>();
    // At 14 particles a second living 1.2 seconds, about 17 are alive at once, each drifting 0.72
    // units before it ends.
    particles->main.startLifetime = MinMaxCurve{1.2f};
    particles->main.startSpeed = MinMaxCurve{0.6f};
    particles->main.startSize = MinMaxCurve{0.12f};
    particles->main.startColor = MinMaxGradient{FLIP};
    particles->shape.shapeType = ParticleSystem::ShapeType::Box;
    particles->shape.boxSize = size;
    particles->emission.rateOverTime = MinMaxCurve{14.0f};
    // Sorting order 2 puts the particles over the fill (1) and under the frame (3) and arrows (4).
    particles->m_SortingOrder = 2;
    auto* flip = g->AddComponent<VelocityFlip>();
    flip->m_ColliderContainer = colliders;
    flip->m_ParticleSystem = particles;
    flip->m_FillSprite = body;
    flip->m_FlipSound = BankSound("FlipZap");
    return g;
}

// Both nodes exist before either is furnished, so the last loop can link them to each other. The
// positions are local to the shared parent.
void MakeTeleporterPair(GameObject* parent, Vector2 a, Vector2 b, float radius) {
    GameObject* portals[2] = {MakeNode(parent, "PortalA", a), MakeNode(parent, "PortalB", b)};
    for (int i = 0; i < 2; ++i) {
        GameObject* g = portals[i];
        auto* area = g->AddComponent<CircleCollider2D>();
        area->SetRadius(radius);
        area->SetTrigger(true);
        GameObject* art = Art(g);
        GlowFill(art, {radius * 2.0f, radius * 2.0f}, Color{PORTAL.r, PORTAL.g, PORTAL.b, ZONE_FILL}, true);
        GlowRing(art, radius, PORTAL);
        GameObject* inner = GameObject::Create("Inner", art);
        // Opposite spins tell the two ends of the pair apart, as their colours are the same.
        Spin(inner, i == 0 ? 90.0f : -90.0f);
        for (int k = 0; k < 4; ++k) {
            // 1.5708 radians is a quarter turn, matching the 90-degree steps of the rotation
            // below. Together they lay the dashes along a circle: the first sits to the right of
            // the centre with its long side upright.
            const float angle = static_cast<float>(k) * 1.5708f;
            GameObject* dash =
                MakeNode(inner, "Dash", {std::cos(angle) * radius * 0.6f, std::sin(angle) * radius * 0.6f});
            dash->transform().SetLocalEulerAngles({0, 0, static_cast<float>(k) * 90.0f});
            SpriteRenderer::AddShape(dash, SpriteShape::Capsule, {0.12f, radius * 0.5f}, PORTAL, 4);
        }
        Animate(g, PieceAnimations());
        g->AddComponent<Utils::BasicTransitionSubObject>();
    }
    for (int i = 0; i < 2; ++i) {
        auto* teleporter = portals[i]->AddComponent<Utils::TeleporterCollider>();
        // 1 - i is the other portal: 0 gives 1 and 1 gives 0, so the link works both ways and no
        // portal leads to itself.
        teleporter->Destinations = {portals[1 - i]};
        teleporter->m_TeleportSound = BankSound("TeleportWarp");
    }
}

} // namespace Plonkett::Scenes

namespace Plonkett::Scenes {

GameObject* VortexObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "Vortex", 18);
    MakeVortex(g, "Vortex", {0, 0}, 2.4f, 30.0f);
    return g;
}

GameObject* WindTunnelObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "WindTunnel", 18);
    // The updraft starts at y -4.4 and reaches 0.2; the downdraft starts at 4.4, is turned by -180
    // and reaches -0.2. The pair is symmetric about the centre, so neither half of the field is
    // favoured.
    MakeWindTunnel(g, "Updraft", {-2.6f, -4.4f}, {1.8f, 4.6f}, 90.0f, 28.0f);
    MakeWindTunnel(g, "Downdraft", {2.6f, 4.4f}, {1.8f, 4.6f}, -90.0f, 28.0f);
    return g;
}

GameObject* VelocityFlipObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "VelocityFlip", 18);
    MakeVelocityFlip(g, "Zone", {0, 0}, {1.2f, 6.4f});
    return g;
}

GameObject* TeleporterObstacle(GameObject* group) {
    GameObject* g = MakeComposite(group, "Teleporter", 18);
    MakeTeleporterPair(g, {-3.0f, 2.0f}, {3.0f, -2.0f}, 0.8f);
    return g;
}

} // namespace Plonkett::Scenes
