/*
 * Draws glow effects out of plain stacked sprites, larger and fainter ones around smaller and
 * brighter ones. AddNeonDecor dresses a finished level frame, adding its own objects under one
 * node, except for the paddle halos, which hang on the paddles. AddWallEdges is one of its steps
 * and can also be called alone. AddNeonRims is separate: it restyles bumpers that already exist,
 * so it has to run after they are built.
 */
#include "levels/NeonDecor.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/GameLevel.h"
#include "game/Paddle.h"
#include "game/effects/PuckSplatCollisionGenerator.h"
#include "game/obstacles/BasicBumper.h"
#include "levels/LevelGeometry.h"
#include <cmath>

namespace Plonkett::Scenes {

using namespace Engine;

namespace {

constexpr int GRID_ORDER = -9;
// The wall glow's layers take orders -2, -1 and 0, above the grid at -9 and the centre marks at
// -8.
constexpr int GLOW_ORDER = -2;

SpriteRenderer* Box(GameObject* parent, const char* name, Vector2 at, Vector2 size, Color color, int order) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    return SpriteRenderer::AddShape(g, SpriteShape::Box, size, color, order);
}

/// A bright core with two wider, fainter layers around it: a glow without any blur pass.
void GlowLine(GameObject* parent, Vector2 at, float length, Color color, bool overDarkness) {
    // Both arrays run from the widest, faintest layer to the core. The sorting order rises with
    // the index, so the core is drawn on top. The alphas scale the colour's own alpha, so a
    // translucent colour fades the whole glow evenly.
    const float widths[3] = {0.5f, 0.22f, 0.07f};
    const float alphas[3] = {0.10f, 0.28f, 1.0f};
    for (int i = 0; i < 3; ++i)
        Box(parent, "Glow", at, {length, widths[i]}, Color{color.r, color.g, color.b, color.a * alphas[i]},
            GLOW_ORDER + i)
            ->m_Glows = overDarkness;
}

void Grid(GameObject* parent, Color color) {
    GameObject* grid = GameObject::Create("Grid", parent);
    // The start moves left by a whole number of spacings, which keeps the lines inside the field
    // where they were. If the art reached 2.5 past the field, floor would give 2 and add two more
    // lines on the left.
    const float spacing = 1.0f;
    // The lines keep their places in the field and go on at the same spacing across the whole art.
    const float first =
        -FIELD_HALF_WIDTH + 0.4f - spacing * std::floor((ART_HALF_WIDTH - FIELD_HALF_WIDTH) / spacing);
    for (float x = first; x < ART_HALF_WIDTH; x += spacing)
        Box(grid, "Line", {x, 0}, {0.025f, WALL_INNER_Y * 2.0f}, color, GRID_ORDER);
    for (float y = -WALL_INNER_Y + 0.6f; y < WALL_INNER_Y; y += spacing)
        Box(grid, "Line", {0, y}, {ART_HALF_WIDTH * 2.0f, 0.025f}, color, GRID_ORDER);
}

void Centre(GameObject* parent, Color color) {
    GameObject* centre = GameObject::Create("Centre", parent);
    // Dashes of 0.35 repeat every 0.7, so dash and gap are equally long. The first is centred 0.35
    // from the wall and so starts 0.175 away from it.
    for (float y = -WALL_INNER_Y + 0.35f; y < WALL_INNER_Y; y += 0.7f)
        Box(centre, "Dash", {0, y}, {0.08f, 0.35f}, color, GRID_ORDER + 1);
    GameObject* ring = GameObject::Create("Ring", centre);
    auto* sprite = SpriteRenderer::AddShape(ring, SpriteShape::Ring, {3.2f, 3.2f}, color, GRID_ORDER + 1);
    sprite->m_Shape.ringThickness = 0.05f;
}

// The layers are children of the paddle and move with it. They extend 0.25 and 0.11 past each
// side, half of the growth values. A level without this paddle is skipped.
void PaddleGlow(Game::Paddle* paddle, Color color) {
    if (!paddle) return;
    const Vector2 size{PADDLE_WIDTH, PADDLE_HEIGHT};
    const float grow[2] = {0.5f, 0.22f};
    const float alphas[2] = {0.12f, 0.3f};
    for (int i = 0; i < 2; ++i) {
        GameObject* g = GameObject::Create("Glow", paddle->gameObject());
        SpriteRenderer::AddShape(g, SpriteShape::Capsule, {size.x + grow[i], size.y + grow[i]},
                                 Color{color.r, color.g, color.b, color.a * alphas[i]}, 3 + i);
    }
}

} // namespace

// Only splash generators directly under `root` and not on a paddle are recoloured, so obstacles
// deeper in the tree and the paddles keep their own splash colours.
void AddNeonDecor(GameObject* root, Game::GameLevel& level, const NeonStyle& style) {
    GameObject* decor = GameObject::Create("NeonDecor", root);
    Grid(decor, style.grid);
    Centre(decor, style.centre);
    AddWallEdges(decor, style.wallEdge);
    // The walls splash in the colour of their glowing edge, not of their dark body.
    for (auto* splat : root->GetComponentsInChildren<Game::Effects::PuckSplatCollisionGenerator>(true))
        if (splat->gameObject()->parent() == root && !splat->GetComponent<Game::Paddle>())
            splat->m_EffectColor = style.wallEdge;
    PaddleGlow(level.LeftPaddle, style.paddleGlow);
    PaddleGlow(level.RightPaddle, style.paddleGlow);
}

void AddWallEdges(GameObject* parent, Color color, bool overDarkness) {
    for (float side : {1.0f, -1.0f})
        GlowLine(parent, {0, side * WALL_INNER_Y}, ART_HALF_WIDTH * 2.0f, color, overDarkness);
}

// Call this once per set of bumpers. A second pass would darken the already darkened fill and
// stack another halo, rim and core on it.
void AddNeonRims(GameObject* parent) {
    for (auto* bumper : parent->GetComponentsInChildren<Game::Obstacles::BasicBumper>(true)) {
        GameObject* g = bumper->gameObject();
        auto* circle = g->GetComponent<CircleCollider2D>();
        // The art must be the first child and be named "Art"; a bumper without it, its sprite or a
        // circle collider is left unchanged.
        GameObject* art = g->childCount() > 0 && g->GetChild(0)->name() == "Art" ? g->GetChild(0) : nullptr;
        SpriteRenderer* fill = art ? art->GetComponent<SpriteRenderer>() : nullptr;
        if (!circle || !fill) continue;
        const float d = circle->radius() * 2.0f;
        // The colour is read before the fill is darkened, since halo and rim need it at full
        // strength.
        const Color c = fill->color();
        // A darker body inside a white-hot rim, with a faint halo outside.
        fill->SetColor(Color{c.r * 0.35f, c.g * 0.35f, c.b * 0.45f, 1.0f});
        GameObject* halo = GameObject::Create("Halo", art);
        // The square is 2.2 times the bumper's diameter, and its round, fading look comes from the
        // texture. For a radius of 0.55, d is 1.1 and the halo 2.42 wide.
        SpriteRenderer::AddShape(halo, SpriteShape::Box, {d * 2.2f, d * 2.2f}, Color{c.r, c.g, c.b, 0.32f}, 1)
            ->SetTexture(Texture::SoftDisc());
        GameObject* rim = GameObject::Create("Rim", art);
        SpriteRenderer::AddShape(rim, SpriteShape::Ring, {d, d}, c, 3)->m_Shape.ringThickness = 0.16f;
        GameObject* core = GameObject::Create("Core", art);
        SpriteRenderer::AddShape(core, SpriteShape::Ring, {d * 0.96f, d * 0.96f}, Color{1, 1, 1, 0.8f}, 4)
            ->m_Shape.ringThickness = 0.05f;
    }
}

} // namespace Plonkett::Scenes
