#include "menu/LevelThumbnailArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePicture.h"
#include "levels/LevelLooks.h"
#include "levels/LevelOriginal.h"
#include "prefabs/PuckPrefab.h"
#include <cmath>

namespace Plonkett::Scenes::Menu {

using namespace Engine;
using Game::GameLevelId;

namespace {

/// Shapes placed in the field's world units: the field's height (y in [-5, 5]) fills the picture's
/// height, centred, so every piece sits where the level puts it. All of them go into one graphic.
class FieldPainter {
public:
    FieldPainter(ShapePicture* picture, Vector2 size)
        : mPicture(picture), mScale(size.y / (2.0f * FIELD_HALF_HEIGHT)) {}

    void Box(Vector2 at, Vector2 extent, Color color, ImageShape shape = ImageShape::Rectangle,
             float cornerRadius = 0.0f) {
        mPicture->Add({shape, at * mScale, extent * mScale, color, cornerRadius * mScale});
    }
    void Disc(Vector2 at, float diameter, Color color) {
        Box(at, {diameter, diameter}, color, ImageShape::Ellipse);
    }
    /// A round-ended bar (a paddle, a windmill's blade).
    void Capsule(Vector2 at, Vector2 extent, Color color) {
        Box(at, extent, color, ImageShape::RoundedRectangle, std::fmin(extent.x, extent.y) * 0.5f);
    }
    /// A ring drawn as a disc with the ground showing through its middle.
    void Ring(Vector2 at, float diameter, float thickness, Color color, Color ground) {
        Disc(at, diameter, color);
        Disc(at, diameter - 2.0f * thickness, ground);
    }
    void Shape(SpriteShape shape, Vector2 at, Vector2 extent, Color color) {
        switch (shape) {
        case SpriteShape::Box:
            return Box(at, extent, color);
        case SpriteShape::Circle:
            return Box(at, extent, color, ImageShape::Ellipse);
        default:
            return Capsule(at, extent, color);
        }
    }

private:
    ShapePicture* mPicture;
    float mScale;
};

constexpr Vector2 LEFT_PADDLE{-PADDLE_X, 1.3f};
constexpr Vector2 RIGHT_PADDLE{PADDLE_X, -0.9f};

/// The end zones' goal lines with their glow over the strip, a little bolder than in play so that they
/// show at a card's size.
void GoalLines(FieldPainter& p, const LevelStyle& style) {
    if (style.goalLine.a <= 0.0f) return;
    constexpr float LINE = 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        const float edge = side * (FIELD_HALF_WIDTH - END_ZONE_INSIDE);
        p.Box({edge + side * END_ZONE_INSIDE * 0.5f, 0}, {END_ZONE_INSIDE, WALL_INNER_Y * 2.0f},
              style.goalLine.WithAlpha(style.goalLine.a * style.goalGlow * 0.5f));
        p.Box({edge + side * LINE * 0.5f, 0}, {LINE, WALL_INNER_Y * 2.0f}, style.goalLine);
    }
}

/// A glowing edge along the inner face of each wall.
void WallEdges(FieldPainter& p, Color color) {
    for (float side : {-1.0f, 1.0f}) {
        p.Box({0, side * WALL_INNER_Y}, {FIELD_HALF_WIDTH * 2.0f, 0.5f}, color.WithAlpha(color.a * 0.15f));
        p.Box({0, side * WALL_INNER_Y}, {FIELD_HALF_WIDTH * 2.0f, 0.1f}, color);
    }
}

/// What every level shares, in the level's own style: the field, its walls, the end zones and the
/// paddles (goal lines that glow over a darkness are left to the level, to draw over it). The puck is
/// left to each level, which lights or pixelates it its own way.
void Frame(FieldPainter& p, const LevelStyle& style) {
    const float width = FIELD_HALF_WIDTH * 2.0f;
    p.Box({}, {width, FIELD_HALF_HEIGHT * 2.0f}, style.wall);
    p.Box({}, {width, WALL_INNER_Y * 2.0f}, style.background);
    if (style.endZone.a > 0.0f)
        for (float side : {-1.0f, 1.0f})
            p.Box({side * (FIELD_HALF_WIDTH - END_ZONE_INSIDE * 0.5f), 0},
                  {END_ZONE_INSIDE, WALL_INNER_Y * 2.0f}, style.endZone);
    if (!style.goalLineGlows) GoalLines(p, style);
    const Vector2 paddle{PADDLE_WIDTH, PADDLE_HEIGHT};
    p.Shape(style.paddleShape, LEFT_PADDLE, paddle, style.paddle);
    p.Shape(style.paddleShape, RIGHT_PADDLE, paddle, style.paddle);
}

void Puck(FieldPainter& p, Vector2 at, Color color) {
    p.Disc(at, PUCK_RADIUS * 2.0f, color);
}

void Original(FieldPainter& p) {
    const LevelStyle style = StyleOf(GameLevelId::Original);
    const NeonStyle neon = OriginalNeon();
    Frame(p, style);
    for (float x = -FIELD_HALF_WIDTH + 0.4f; x < FIELD_HALF_WIDTH; x += 1.0f)
        p.Box({x, 0}, {0.05f, WALL_INNER_Y * 2.0f}, neon.grid);
    for (float y = -WALL_INNER_Y + 0.6f; y < WALL_INNER_Y; y += 1.0f)
        p.Box({0, y}, {FIELD_HALF_WIDTH * 2.0f, 0.05f}, neon.grid);
    for (float y = -WALL_INNER_Y + 0.35f; y < WALL_INNER_Y; y += 0.7f)
        p.Box({0, y}, {0.1f, 0.35f}, neon.centre);
    p.Ring({}, 3.2f, 0.08f, neon.centre, style.background);
    WallEdges(p, neon.wallEdge);
    for (Vector2 at : {LEFT_PADDLE, RIGHT_PADDLE})
        p.Capsule(at, {PADDLE_WIDTH + 0.5f, PADDLE_HEIGHT + 0.5f}, neon.paddleGlow.WithAlpha(0.2f));
    // Neon bumpers: a dark body in a white-hot rim.
    for (Vector2 at : {Vector2{-1.8f, 0.0f}, Vector2{1.2f, 2.0f}, Vector2{1.2f, -2.0f}}) {
        p.Disc(at, 2.2f, neon.wallEdge.WithAlpha(0.12f));
        p.Ring(at, 1.1f, 0.16f, neon.wallEdge, Color{0.1f, 0.2f, 0.3f, 1.0f});
    }
    Puck(p, {4.2f, -1.1f}, style.puck);
}

void Pinball(FieldPainter& p) {
    using namespace PinballLook;
    const LevelStyle style = StyleOf(GameLevelId::Pinball);
    Frame(p, style);
    for (float side : {-1.0f, 1.0f})
        p.Box({0, side * (WALL_INNER_Y + 0.12f)}, {FIELD_HALF_WIDTH * 2.0f, 0.08f}, CHROME_SHINE);
    p.Ring({}, 4.2f, 0.18f, Color::Lerp(FELT, FELT_LINE.WithAlpha(1.0f), FELT_LINE.a), FELT);
    // Table lamps in the side lanes, the ones beside the struck bumper lit.
    const Color off = Color::Lerp(FELT, POP_GOLD, 0.22f);
    for (float x : {-5.6f, -4.8f, 4.8f, 5.6f})
        for (float y : {-2.6f, 0.0f, 2.6f})
            p.Disc({x, y}, 0.3f, off);
    for (int i = 0; i < 12; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) * 30.0f * Mathf::Deg2Rad;
        const Vector2 at{3.3f * std::cos(a), 3.3f * std::sin(a)};
        const bool lit = at.x < -1.0f && at.y > 0.5f;
        if (lit) p.Disc(at, 1.2f, Color::FromRGB(0xFFF3C4).WithAlpha(0.3f));
        p.Disc(at, 0.26f, lit ? Color::FromRGB(0xFFF3C4) : off);
    }
    const Vector2 pops[] = {{-1.8f, 1.6f}, {1.8f, 1.6f}, {0.0f, -1.6f}};
    for (const Vector2& at : pops) {
        const bool struck = &at == &pops[0];
        p.Disc(at, 1.2f, POP);
        p.Ring(at, 1.1f, 0.06f, CHROME_SHINE, POP);
        p.Disc(at, 0.54f, struck ? Color::FromRGB(0xFFF3C4) : Color::Lerp(POP, CHROME_SHINE, 0.45f));
    }
    Puck(p, {-2.9f, 2.3f}, style.puck);
}

void EightBitScreen(FieldPainter& p) {
    using namespace EightBit;
    const LevelStyle style = StyleOf(GameLevelId::EightBit);
    constexpr float PIXEL = 0.2f;
    Frame(p, style);
    for (float side : {-1.0f, 1.0f}) {
        p.Box({0, side * (WALL_INNER_Y + PIXEL * 0.5f)}, {FIELD_HALF_WIDTH * 2.0f, PIXEL}, SKY);
        for (float x = -FIELD_HALF_WIDTH + 0.4f; x < FIELD_HALF_WIDTH; x += 1.2f)
            p.Box({x + (side > 0 ? 0.0f : 0.6f), side * (WALL_INNER_Y + PIXEL * 1.5f)}, {PIXEL * 0.5f, PIXEL},
                  INK);
    }
    for (float y = -WALL_INNER_Y + 0.4f; y < WALL_INNER_Y; y += 0.8f)
        p.Box({0, y}, {PIXEL, PIXEL * 2.0f}, NAVY);
    for (Vector2 at : {Vector2{-6.6f, 3.4f}, Vector2{-5.2f, -2.2f}, Vector2{-3.8f, 1.0f}, Vector2{2.6f, 3.8f},
                       Vector2{4.0f, -1.0f}, Vector2{5.4f, 2.4f}, Vector2{6.4f, -3.4f}})
        p.Box(at, {PIXEL, PIXEL}, BLUE);
    // The brick column: stone at both ends, breakable bricks between, as the screen shows them.
    const float bricks[] = {-3.2f, -1.6f, 0.0f, 1.6f, 3.2f};
    for (float y : bricks) {
        const bool stone = y == bricks[0] || y == bricks[4];
        p.Box({0, y}, {0.6f, 0.6f}, stone ? GREY : ORANGE);
    }
    // A puck of square pixels.
    const Vector2 puck{3.4f, 1.4f};
    p.Box(puck, {0.6f, 0.2f}, WHITE);
    p.Box(puck, {0.2f, 0.6f}, WHITE);
    p.Box(puck, {0.4f, 0.4f}, WHITE);
}

void MiniGolf(FieldPainter& p) {
    using namespace MiniGolfLook;
    const LevelStyle style = StyleOf(GameLevelId::MiniGolf);
    Frame(p, style);
    for (int i = 0; i < 9; i += 2)
        p.Box({-7.2f + 1.8f * static_cast<float>(i), 0}, {1.8f, WALL_INNER_Y * 2.0f}, GRASS_STRIPE);
    p.Box({-5.6f, 3.3f}, {2.6f, 1.6f}, SAND, ImageShape::Ellipse);
    p.Box({-5.0f, 3.6f}, {1.6f, 1.1f}, SAND, ImageShape::Ellipse);
    p.Box({5.5f, -3.3f}, {2.8f, 1.5f}, SAND, ImageShape::Ellipse);
    p.Box({4.8f, -3.6f}, {1.4f, 1.0f}, SAND, ImageShape::Ellipse);
    // A windmill: its blade across a stone hub.
    p.Capsule({-1.4f, 0.4f}, {3.6f, 0.32f}, BLADE);
    p.Disc({-1.4f, 0.4f}, 0.9f, HUB);
    // The hole with its flag, and a stone.
    p.Disc({2.4f, -0.6f}, 1.3f, Color::FromRGB(0x05070E));
    p.Box({2.4f, 0.1f}, {0.08f, 1.4f}, Color::FromRGB(0xF2F4FF));
    p.Box({2.75f, 0.6f}, {0.6f, 0.4f}, Color::FromRGB(0xFF5C7A));
    p.Disc({1.6f, 2.4f}, 0.9f, STONE);
    Puck(p, {1.3f, -1.6f}, style.puck);
}

void Dark(FieldPainter& p) {
    using namespace DarkLook;
    const LevelStyle style = StyleOf(GameLevelId::Dark);
    Frame(p, style);
    // The darkness over the field and walls; only the lights show what lies under them.
    p.Box({}, {FIELD_HALF_WIDTH * 2.0f, FIELD_HALF_HEIGHT * 2.0f}, Color{0, 0, 0, DARKNESS});
    // The walls' edges and the goal lines glow over it.
    WallEdges(p, WALL_EDGE);
    GoalLines(p, style);
    // A light shows the field under it, tinted, brightest at its centre; the pool is kept inside the
    // picture (its light falls off fast, so most of its range is nearly dark anyway).
    auto pool = [&p, &style](Vector2 at, float range, Color color) {
        const float edge = std::fmin(FIELD_HALF_WIDTH - std::fabs(at.x), FIELD_HALF_HEIGHT - std::fabs(at.y));
        const float radius = std::fmin(range * 0.6f, edge);
        const Color lit = Color::Lerp(style.background, color, 0.55f);
        const float sizes[] = {1.0f, 0.7f, 0.42f};
        const float alphas[] = {0.3f, 0.45f, 0.7f};
        for (int i = 0; i < 3; ++i)
            p.Disc(at, radius * 2.0f * sizes[i], lit.WithAlpha(alphas[i]));
    };
    for (float side : {-1.0f, 1.0f})
        for (float x = -6.0f; x <= 6.0f; x += 3.0f)
            pool({x, side * (WALL_INNER_Y - 0.1f)}, 1.8f, LAMP);
    for (Vector2 at : {Vector2{-2.0f, 1.8f}, Vector2{2.0f, -1.8f}}) {
        pool(at, 2.6f, EMBER);
        p.Disc(at, 1.1f, EMBER);
    }
    for (Vector2 at : {LEFT_PADDLE, RIGHT_PADDLE}) {
        pool(at, 2.4f, PADDLE);
        p.Capsule(at, {PADDLE_WIDTH, PADDLE_HEIGHT}, PADDLE);
    }
    const Vector2 puck{3.0f, 0.9f};
    pool(puck, 4.2f, PUCK);
    Puck(p, puck, style.puck);
}

} // namespace

GameObject* BuildLevelBackdrop(GameObject* parent, GameLevelId level) {
    GameObject* root = GameObject::Create("Backdrop", parent);
    RectTransform::Of(root)->Stretch();
    const LevelStyle style = StyleOf(level);
    // Anchored shapes, so the picture narrows with its container on narrow screens.
    auto shape = [root](Vector2 min, Vector2 max, Color color, float alpha, ImageShape kind) {
        GameObject* g = GameObject::Create("Shape", root);
        RectTransform::Of(g)->Set(min, max, {0.5f, 0.5f}, {}, {});
        auto* image = g->AddComponent<Image>();
        image->SetColor(color.WithAlpha(alpha));
        image->m_Shape = kind;
        image->m_CornerRadius = 48.0f;
        image->m_RaycastTarget = false;
    };
    shape({0, 0}, {1, 1}, style.background, 1.0f, ImageShape::RoundedRectangle);
    shape({0.05f, 0.25f}, {0.55f, 0.95f}, style.paddle, 0.3f, ImageShape::Ellipse);
    shape({0.5f, 0.08f}, {0.95f, 0.7f}, style.puck, 0.25f, ImageShape::Ellipse);
    return root;
}

GameObject* BuildLevelArt(GameObject* parent, GameLevelId level, Vector2 size) {
    GameObject* root = GameObject::Create("Art", parent);
    RectTransform::Of(root)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    FieldPainter p(root->AddComponent<ShapePicture>(), size);
    switch (level) {
    case GameLevelId::Pinball:
        Pinball(p);
        break;
    case GameLevelId::EightBit:
        EightBitScreen(p);
        break;
    case GameLevelId::MiniGolf:
        MiniGolf(p);
        break;
    case GameLevelId::Dark:
        Dark(p);
        break;
    default:
        Original(p);
        break;
    }
    return root;
}

} // namespace Plonkett::Scenes::Menu
