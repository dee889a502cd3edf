#include "menu/LevelThumbnailArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Plonkett::Scenes::Menu {

using namespace Engine;
using Game::GameLevelId;

namespace {

/// Shapes placed in fractions of the picture: (0, 0) is its centre, (±0.5, ±0.5) its edges.
class Painter {
public:
    Painter(GameObject* root, Vector2 size) : mRoot(root), mSize(size) {}
    Image* Rect(Vector2 at, Vector2 extent, uint32_t rgb, float alpha = 1.0f, float round = 0.0f) {
        GameObject* g = GameObject::Create("Shape", mRoot);
        RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {at.x * mSize.x, at.y * mSize.y},
                                  {extent.x * mSize.x, extent.y * mSize.y});
        auto* image = g->AddComponent<Image>();
        image->SetColor(Color::FromRGB(rgb).WithAlpha(alpha));
        image->m_RaycastTarget = false;
        if (round > 0.0f) {
            image->m_Shape = ImageShape::RoundedRectangle;
            image->m_CornerRadius = round * mSize.y;
        }
        return image;
    }
    /// A circle `diameter` of the picture's height across.
    Image* Disc(Vector2 at, float diameter, uint32_t rgb, float alpha = 1.0f) {
        Image* image = Rect(at, {diameter * mSize.y / mSize.x, diameter}, rgb, alpha);
        image->m_Shape = ImageShape::Ellipse;
        return image;
    }
    Image* Oval(Vector2 at, Vector2 extent, uint32_t rgb, float alpha = 1.0f) {
        Image* image = Rect(at, extent, rgb, alpha);
        image->m_Shape = ImageShape::Ellipse;
        return image;
    }

private:
    GameObject* mRoot;
    Vector2 mSize;
};

void Original(Painter& p) {
    p.Rect({}, {1, 1}, 0x0A1240, 1.0f, 0.06f);
    for (int i = -3; i <= 3; ++i)
        p.Rect({i / 7.0f, 0}, {0.004f, 1}, 0x2A48C8, 0.35f);
    p.Rect({0, 0}, {0.006f, 0.9f}, 0x45D6F5, 0.5f);
    // Glowing paddles: a soft halo under a bright core.
    for (float x : {-0.42f, 0.42f}) {
        p.Rect({x, 0.05f}, {0.06f, 0.36f}, 0x45D6F5, 0.25f, 0.03f);
        p.Rect({x, 0.05f}, {0.025f, 0.3f}, 0xB8F3FF, 1.0f, 0.0125f);
    }
    p.Disc({0.1f, -0.12f}, 0.2f, 0xFF4F8B, 0.3f);
    p.Disc({0.1f, -0.12f}, 0.11f, 0xFFC2D6);
    p.Disc({-0.12f, 0.2f}, 0.16f, 0x45D6F5, 0.25f);
}

void Pinball(Painter& p) {
    p.Rect({}, {1, 1}, 0x1B5E35, 1.0f, 0.06f);
    p.Rect({}, {0.9f, 0.84f}, 0x237A45, 1.0f, 0.05f);
    // Chrome rails along the top and bottom.
    for (float y : {0.45f, -0.45f}) {
        p.Rect({0, y}, {0.94f, 0.05f}, 0xD9DEE8, 1.0f, 0.025f);
        p.Rect({0, y + 0.008f}, {0.9f, 0.012f}, 0xFFFFFF, 0.8f);
    }
    p.Disc({-0.1f, 0.15f}, 0.2f, 0xE8423F);
    p.Disc({-0.1f, 0.15f}, 0.09f, 0xFFD23F);
    p.Disc({0.16f, -0.08f}, 0.16f, 0xE8423F);
    p.Disc({0.16f, -0.08f}, 0.07f, 0xFFD23F);
    for (float x : {-0.43f, 0.43f})
        p.Rect({x, 0}, {0.03f, 0.32f}, 0xC0C8D6, 1.0f, 0.015f);
    p.Disc({0.0f, -0.22f}, 0.09f, 0xF4F6FA);
}

void EightBit(Painter& p) {
    p.Rect({}, {1, 1}, 0x140A24);
    const uint32_t colours[3] = {0xFF3FA4, 0x3FE0FF, 0xFFE83F};
    // A wall of chunky bricks in three colours.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.Rect({-0.09f + col * 0.07f, 0.25f - row * 0.14f}, {0.06f, 0.11f}, colours[(row + col) % 3]);
    for (float x : {-0.42f, 0.42f})
        p.Rect({x, -0.05f}, {0.04f, 0.34f}, 0xF4F1FF);
    p.Rect({-0.2f, -0.25f}, {0.05f, 0.09f}, 0xFFE83F);
    // Scan lines over everything.
    for (int i = 0; i < 10; ++i)
        p.Rect({0, -0.45f + i * 0.1f}, {1, 0.012f}, 0x000000, 0.35f);
}

void MiniGolf(Painter& p) {
    p.Rect({}, {1, 1}, 0x3FA34D, 1.0f, 0.06f);
    for (int i = 0; i < 5; ++i)
        p.Rect({-0.4f + i * 0.2f, 0}, {0.1f, 1}, 0x4DB55A, 0.7f);
    p.Oval({0.18f, -0.22f}, {0.34f, 0.28f}, 0xE8D28A);
    p.Oval({-0.16f, 0.14f}, {0.12f, 0.12f}, 0x0E1A10);
    p.Rect({-0.155f, 0.28f}, {0.008f, 0.3f}, 0xF4F1FF);
    p.Rect({-0.12f, 0.38f}, {0.07f, 0.1f}, 0xFF4F8B);
    p.Disc({0.08f, 0.05f}, 0.08f, 0xFFFFFF);
    for (float x : {-0.43f, 0.43f})
        p.Rect({x, 0}, {0.03f, 0.3f}, 0x6B3E1F, 1.0f, 0.015f);
}

void Dark(Painter& p) {
    p.Rect({}, {1, 1}, 0x05060C, 1.0f, 0.06f);
    // A pool of warm light around the puck, built up in rings.
    const float rings[4] = {0.9f, 0.65f, 0.42f, 0.24f};
    for (int i = 0; i < 4; ++i)
        p.Disc({0.05f, 0.0f}, rings[i], 0xFFB85C, 0.1f + 0.06f * i);
    p.Disc({0.05f, 0.0f}, 0.1f, 0xFFF2D6);
    for (float x : {-0.42f, 0.42f})
        p.Rect({x, 0.0f}, {0.025f, 0.3f}, 0x2A2E40, 1.0f, 0.0125f);
}

struct Palette {
    uint32_t ground, glowA, glowB;
};

Palette PaletteOf(GameLevelId level) {
    switch (level) {
    case GameLevelId::Pinball:
        return {0x1B5E35, 0xD9DEE8, 0xE8423F};
    case GameLevelId::EightBit:
        return {0x140A24, 0xFF3FA4, 0x3FE0FF};
    case GameLevelId::MiniGolf:
        return {0x3FA34D, 0xE8D28A, 0xFFFFFF};
    case GameLevelId::Dark:
        return {0x05060C, 0xFFB85C, 0x2A2E40};
    default:
        return {0x0A1240, 0x45D6F5, 0xFF4F8B};
    }
}

} // namespace

GameObject* BuildLevelBackdrop(GameObject* parent, GameLevelId level) {
    GameObject* root = GameObject::Create("Backdrop", parent);
    RectTransform::Of(root)->Stretch();
    const Palette c = PaletteOf(level);
    // Anchored shapes, so the picture narrows with its container on narrow screens.
    auto shape = [root](Vector2 min, Vector2 max, uint32_t rgb, float alpha, ImageShape kind) {
        GameObject* g = GameObject::Create("Shape", root);
        RectTransform::Of(g)->Set(min, max, {0.5f, 0.5f}, {}, {});
        auto* image = g->AddComponent<Image>();
        image->SetColor(Color::FromRGB(rgb).WithAlpha(alpha));
        image->m_Shape = kind;
        image->m_CornerRadius = 48.0f;
        image->m_RaycastTarget = false;
    };
    shape({0, 0}, {1, 1}, c.ground, 1.0f, ImageShape::RoundedRectangle);
    shape({0.05f, 0.25f}, {0.55f, 0.95f}, c.glowA, 0.35f, ImageShape::Ellipse);
    shape({0.5f, 0.08f}, {0.95f, 0.7f}, c.glowB, 0.3f, ImageShape::Ellipse);
    return root;
}

GameObject* BuildLevelArt(GameObject* parent, GameLevelId level, Vector2 size) {
    GameObject* root = GameObject::Create("Art", parent);
    RectTransform::Of(root)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    Painter p(root, size);
    switch (level) {
    case GameLevelId::Pinball:
        Pinball(p);
        break;
    case GameLevelId::EightBit:
        EightBit(p);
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
