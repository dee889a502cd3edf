/*
 * Draws the icon from flat sprites around the origin, with no texture. Sorting orders from 0 for
 * the tile to 5 for the puck decide what covers what, since all shapes lie at depth 0.
 */
#include "IconScene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include <algorithm>

namespace Plonkett::Scenes {

using namespace Engine;

namespace {
// The corner radius defaults to half the shorter side, which gives round ends: a paddle of 0.7 by
// 3.4 gets 0.35.
SpriteRenderer* Shape(GameObject* parent, const char* name, SpriteShape kind, Vector2 size, Vector2 at,
                      Color color, int order) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({at.x, at.y, 0.0f});
    auto* s = g->AddComponent<SpriteRenderer>();
    s->m_Shape.shape = kind;
    s->m_Shape.size = size;
    s->m_Shape.cornerRadius = std::min(size.x, size.y) * 0.5f;
    s->m_Color = color;
    s->m_SortingOrder = order;
    return s;
}
} // namespace

void BuildIcon(Scene& scene) {
    GameObject* cam = GameObject::Create("IconCamera", scene);
    cam->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->m_BackgroundColor = Color::FromRGB(0x05060C);
    // Half the view's height: 10 units are visible, so the 9.4 tile keeps a margin of 0.3 on each
    // side of a square picture.
    camera->m_OrthographicSize = 5.0f;

    GameObject* root = GameObject::Create("Icon", scene);
    SpriteRenderer* tile =
        Shape(root, "Tile", SpriteShape::RoundedBox, {9.4f, 9.4f}, {0, 0}, Color::FromRGB(0x0B0D18), 0);
    // Replaces the default of 4.7, which would round the square tile into a full circle.
    tile->m_Shape.cornerRadius = 2.0f;
    Shape(root, "Glow", SpriteShape::Circle, {7.0f, 7.0f}, {0.0f, 0.0f}, Color{0.3f, 0.8f, 0.95f, 0.05f}, 1);
    // A centre line, the two paddles in the arcade's cyan and magenta, and the puck with its halo.
    for (int i = -3; i <= 3; ++i)
        Shape(root, "Line", SpriteShape::Box, {0.12f, 0.7f}, {0, i * 1.1f}, Color{1, 1, 1, 0.18f}, 2);
    Shape(root, "LeftPaddle", SpriteShape::Capsule, {0.7f, 3.4f}, {-3.3f, 1.0f}, Color::FromRGB(0x4CC9F0), 3);
    Shape(root, "RightPaddle", SpriteShape::Capsule, {0.7f, 3.4f}, {3.3f, -1.2f}, Color::FromRGB(0xF72585),
          3);
    // Both halos share the puck's centre. Where they overlap their alphas add up to about 0.3 (1 -
    // 0.9 x 0.78), so the glow fades outwards in two steps.
    Shape(root, "OuterHalo", SpriteShape::Circle, {2.8f, 2.8f}, {0.9f, 0.4f}, Color{1.0f, 0.82f, 0.25f, 0.1f},
          4);
    Shape(root, "Halo", SpriteShape::Circle, {2.0f, 2.0f}, {0.9f, 0.4f}, Color{1.0f, 0.82f, 0.25f, 0.22f}, 4);
    Shape(root, "Puck", SpriteShape::Circle, {1.4f, 1.4f}, {0.9f, 0.4f}, Color::FromRGB(0xFFD23F), 5);
}

} // namespace Plonkett::Scenes
