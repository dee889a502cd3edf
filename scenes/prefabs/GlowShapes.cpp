/*
 * Draws outlines and filled shapes as child sprites, so they move and scale with the parent they
 * are given. An outline is made in two passes: a wide faint halo at the given order, then a thin
 * line in the full colour one order above, so it takes up two sorting orders.
 */
#include "prefabs/GlowShapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::Scenes {

using namespace Engine;

namespace {

constexpr float LINE = 0.07f;
constexpr float HALO = 0.28f;
constexpr float HALO_ALPHA = 0.22f;

// Multiplies instead of replacing, so a translucent colour gets a fainter halo too: 0.6 becomes
// 0.132.
Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

void Ring(GameObject* parent, float radius, float width, Color color, int order) {
    SpriteRenderer* s = SpriteRenderer::AddShape(GameObject::Create("Ring", parent), SpriteShape::Ring,
                                                 {radius * 2.0f, radius * 2.0f}, color, order);
    // Thickness is a share of the radius; the cap stops a width larger than the radius from
    // passing 1.
    s->m_Shape.ringThickness = std::min(1.0f, width / radius);
}

void Bar(GameObject* parent, Vector2 at, Vector2 size, Color color, int order) {
    GameObject* g = GameObject::Create("Line", parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    SpriteRenderer::AddShape(g, SpriteShape::Box, size, color, order);
}

} // namespace

void GlowRing(GameObject* parent, float radius, Color color, int order) {
    // The extra half width keeps both passes centred on the radius.
    Ring(parent, radius + HALO * 0.5f, HALO, Faded(color, HALO_ALPHA), order);
    Ring(parent, radius + LINE * 0.5f, LINE, color, order + 1);
}

void GlowFrame(GameObject* parent, Vector2 size, Color color, int order) {
    const Vector2 h = size * 0.5f;
    for (int pass = 0; pass < 2; ++pass) {
        const float w = pass == 0 ? HALO : LINE;
        const Color c = pass == 0 ? Faded(color, HALO_ALPHA) : color;
        // Horizontal bars run w longer to fill the corners and upright ones stop w short, so the
        // translucent bars don't overlap: for 1.2 by 6.4 the halo bars are 1.48 and 6.12 long.
        Bar(parent, {0, h.y}, {size.x + w, w}, c, order + pass);
        Bar(parent, {0, -h.y}, {size.x + w, w}, c, order + pass);
        Bar(parent, {h.x, 0}, {w, size.y - w}, c, order + pass);
        Bar(parent, {-h.x, 0}, {w, size.y - w}, c, order + pass);
    }
}

void GlowFill(GameObject* parent, Vector2 size, Color color, bool round, int order) {
    SpriteRenderer::AddShape(GameObject::Create("Fill", parent),
                             round ? SpriteShape::Circle : SpriteShape::RoundedBox, size, color, order);
}

void GlowPolygon(GameObject* parent, std::vector<Vector2> points, Color color, int order) {
    std::vector<Vector2> halo = points;
    // Grows about the local origin, so the halo is even only if the points surround it evenly.
    for (Vector2& p : halo)
        p = p * 1.25f;
    SpriteRenderer* back = SpriteRenderer::AddShape(GameObject::Create("Halo", parent), SpriteShape::Polygon,
                                                    {2, 2}, Faded(color, HALO_ALPHA), order);
    back->m_Shape.points = std::move(halo);
    SpriteRenderer* front = SpriteRenderer::AddShape(GameObject::Create("Body", parent), SpriteShape::Polygon,
                                                     {2, 2}, color, order + 1);
    front->m_Shape.points = std::move(points);
}

} // namespace Plonkett::Scenes
