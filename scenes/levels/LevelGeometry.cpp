/*
 * Builds the playing field that the levels share and returns its root, with the parts that other
 * code needs stored in the GameLevel. Positions are derived from the constants in the header, so
 * walls, paddles, end zones and escape bounds move together when one changes. Colliders and art
 * are sized separately: bodies stay close to the field, while the art runs out to the edges a wide
 * or tall screen can show. A level adds its own decoration and obstacles afterwards and may
 * replace the puck template.
 */
#include "levels/LevelGeometry.h"
#include "audio/GameAudio.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/EndZone.h"
#include "game/GameLevel.h"
#include "game/Paddle.h"
#include "game/PuckEscapeGuard.h"
#include "game/PuckStillWatch.h"
#include "game/effects/PuckSplatCollisionGenerator.h"
#include "prefabs/EffectPrefabs.h"
#include "prefabs/PuckPrefab.h"
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Plonkett::Scenes {

using namespace Engine;
using Game::CollisionPointsType;
using Game::Effects::PuckSplatCollisionGenerator;

namespace {

// Walls and paddles both pass through here, so what a hit counts as, how it sounds and the colour
// of its splash are chosen in one place per surface.
void Scoring(GameObject* g, CollisionPointsType type, PuckSplatCollisionGenerator::PuckSplatSound sound,
             Color splash) {
    auto* splat = g->AddComponent<PuckSplatCollisionGenerator>();
    splat->m_PointsType = type;
    splat->m_SoundFX = sound;
    splat->m_EffectColor = splash;
}

void Wall(GameObject* parent, const char* name, float side, const LevelStyle& style) {
    GameObject* wall = GameObject::Create(name, parent);
    // Half the thickness is added so that the inner face, not the centre, lies at 4.6: the centre
    // is at 5.2.
    const float y = side * (WALL_INNER_Y + WALL_THICKNESS * 0.5f);
    wall->transform().SetLocalPosition({0, y, 0});
    // The body is 21.8 wide and reaches x 10.9 on both sides, 2.0 past the field's ends, so it
    // still bounds a puck that is passing through an end zone.
    const Vector2 size{FIELD_HALF_WIDTH * 2.0f + 4.0f, WALL_THICKNESS};
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    // Full bounce and no friction, so the wall itself neither deadens a hit nor drags on a puck
    // sliding along it.
    box->SetBounciness(1.0f);
    box->SetFriction(0.0f);
    // The wall's art runs from its inner face out to the edge of the level's art, wider than the body.
    GameObject* art = GameObject::Create("Art", wall);
    // The art is 15.4 tall. It is shifted by half of 15.4 - 1.2, which is 7.1, from the wall's
    // centre at 5.2 to 12.3, and so spans 4.6 to 20.
    const float outer = ART_HALF_HEIGHT - WALL_INNER_Y;
    art->transform().SetLocalPosition({0, side * (outer - WALL_THICKNESS) * 0.5f, 0});
    SpriteRenderer::AddShape(art, SpriteShape::Box, {ART_HALF_WIDTH * 2.0f, outer}, style.wall);
    Scoring(wall, CollisionPointsType::Normal, PuckSplatCollisionGenerator::PuckSplatSound::Standard,
            style.wall);
}

Game::Paddle* MakePaddle(GameObject* parent, const char* name, float side, const LevelStyle& style) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({side * PADDLE_X, 0, 0});
    auto* body = g->AddComponent<Rigidbody2D>();
    // A kinematic body is moved by code and is not pushed back when the puck strikes it.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    const Vector2 size{PADDLE_WIDTH, PADDLE_HEIGHT};
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetBounciness(1.0f);
    box->SetFriction(0.0f);
    SpriteRenderer::AddShape(g, style.paddleShape, size, style.paddle, 5);
    // Marks cut into the paddle tell the sides apart by more than place and colour: round dots on the
    // left, square bars on the right, as on the prompts to hold them.
    const bool left = side < 0.0f;
    static constexpr float LEFT_MARKS[] = {-0.45f, 0.0f, 0.45f};
    static constexpr float RIGHT_MARKS[] = {-0.3f, 0.3f};
    // The two arrays differ in length; wrapping each in a span keeps its length, so one loop can
    // serve both.
    for (float y : left ? std::span<const float>(LEFT_MARKS) : std::span<const float>(RIGHT_MARKS)) {
        GameObject* mark = GameObject::Create("Mark", g);
        mark->transform().SetLocalPosition({0, y, 0});
        // Order 6 puts the mark over the paddle's 5, and the background colour makes it look like
        // a hole.
        SpriteRenderer::AddShape(mark, left ? SpriteShape::Circle : SpriteShape::Box,
                                 left ? Vector2{0.17f, 0.17f} : Vector2{0.2f, 0.1f},
                                 style.background.WithAlpha(0.75f), 6);
    }
    Scoring(g, CollisionPointsType::Paddle, PuckSplatCollisionGenerator::PuckSplatSound::Drum, style.paddle);
    AddHitFlash(g, style.paddle, 2.0f, 0.8f);
    auto* paddle = g->AddComponent<Game::Paddle>();
    // The limit works out at 4.6 - 1.0 - 0.2 = 3.4, which puts the paddle's end at 4.4 when its
    // centre is furthest out.
    paddle->m_TravelLimit = PADDLE_TRAVEL;
    return paddle;
}

/// White, from opaque at one end to clear at the other (the right when `fadesRight`), eased so the glow
/// has no hard end.
std::shared_ptr<Texture> MakeFade(bool fadesRight) {
    constexpr int N = 64;
    // Starts as opaque white; the loop changes only every fourth byte, the alpha.
    std::vector<uint8_t> px(N * 4, 255);
    for (int x = 0; x < N; ++x) {
        // Samples at texel centres. Squaring makes the fall steep at first and gentle at the end:
        // near the middle the linear value is about 0.49, but the alpha only about 0.24.
        const float t = (static_cast<float>(x) + 0.5f) / N;
        const float left = 1.0f - (fadesRight ? t : 1.0f - t);
        px[static_cast<size_t>(x * 4 + 3)] = ColorByte(left * left);
    }
    // A single row is enough, because the fade does not vary with height.
    return Texture::FromPixels(N, 1, std::move(px));
}

const std::shared_ptr<Texture>& Fade(bool fadesRight) {
    // Both directions are built on the first call and then shared by every goal line for the rest
    // of the run. Index 1 fades to the right, matching the return below.
    static const std::shared_ptr<Texture> fades[2] = {MakeFade(false), MakeFade(true)};
    return fades[fadesRight ? 1 : 0];
}

/// The zone's crisp edge on the field side of its strip (`side` the zone's side, `width` the strip's),
/// with a glow fading out into the zone.
void GoalLine(GameObject* strip, float side, float width, const LevelStyle& style) {
    const float height = WALL_INNER_Y * 2.0f;
    GameObject* line = GameObject::Create("GoalLine", strip);
    // Half the difference of the widths sets the line flush with the strip's field-side edge: 4.81
    // from the centre of a strip 9.7 wide.
    line->transform().SetLocalPosition({-side * (width - GOAL_LINE_WIDTH) * 0.5f, 0, 0});
    SpriteRenderer::AddShape(line, SpriteShape::Box, {GOAL_LINE_WIDTH, height}, style.goalLine, -7)->m_Glows =
        style.goalLineGlows;
    GameObject* glow = GameObject::Create("Glow", line);
    // Offset from the line's centre by 0.59, so the glow begins exactly where the line ends and
    // runs outwards. Orders -7, -8 and -9 stack line, glow and strip.
    glow->transform().SetLocalPosition({side * (GOAL_LINE_WIDTH + GOAL_FADE_WIDTH) * 0.5f, 0, 0});
    SpriteRenderer* fade =
        SpriteRenderer::AddShape(glow, SpriteShape::Box, {GOAL_FADE_WIDTH, height},
                                 style.goalLine.WithAlpha(style.goalLine.a * style.goalGlow), -8);
    // The opaque end must touch the line: the right zone fades to the right, the left zone to the
    // left.
    fade->SetTexture(Fade(side > 0.0f));
    fade->m_Glows = style.goalLineGlows;
}

Game::EndZone* MakeEndZone(GameObject* parent, const char* name, float side, const LevelStyle& style) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition({side * (FIELD_HALF_WIDTH + 0.6f), 0, 0});
    // The trigger spans x 8.9 to 10.1 and is as tall as the outer faces of both walls, so there is
    // no gap at the corners. As a trigger it detects the puck without stopping it.
    const Vector2 size{1.2f, (WALL_INNER_Y + WALL_THICKNESS) * 2.0f};
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    if (style.endZone.a > 0.0f) {
        // From just behind the paddle to the edge of the art.
        constexpr float STRIP = END_ZONE_INSIDE + ART_HALF_WIDTH - FIELD_HALF_WIDTH;
        GameObject* strip = GameObject::Create("Strip", g);
        // The position is relative to the zone's centre at 9.5. With a strip 9.7 wide the offset
        // is 3.65, so the art runs from 8.3 to 18.0, starting 0.6 before the trigger does.
        strip->transform().SetLocalPosition({side * (STRIP * 0.5f - END_ZONE_INSIDE - 0.6f), 0, 0});
        SpriteRenderer::AddShape(strip, SpriteShape::Box, {STRIP, WALL_INNER_Y * 2.0f}, style.endZone, -9);
        // The line hangs from the strip, so a style with a transparent end zone gets no goal line
        // either, whatever its colour.
        if (style.goalLine.a > 0.0f) GoalLine(strip, side, STRIP, style);
    }
    return g->AddComponent<Game::EndZone>();
}

} // namespace

void LevelDecor(GameObject* parent, SpriteShape shape, Vector2 at, Vector2 size, Color color, int order) {
    GameObject* g = GameObject::Create("Decor", parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    SpriteRenderer::AddShape(g, shape, size, color, order);
}

GameObject* BuildLevelFrame(Scene& scene, const std::string& name, const LevelStyle& style) {
    GameObject* root = GameObject::Create(name, scene);
    auto* level = root->AddComponent<Game::GameLevel>();

    GameObject* preview = GameObject::Create("PreviewCamera", root);
    preview->transform().SetLocalPosition({0, 0, -10});
    auto* camera = preview->AddComponent<Camera>();
    camera->m_BackgroundColor = style.background;
    level->m_PreviewCamera = camera;

    GameObject* backdrop = GameObject::Create("Backdrop", root);
    // A little under the walls too, so no seam of the clear colour shows along their faces.
    SpriteRenderer::AddShape(backdrop, SpriteShape::Box, {ART_HALF_WIDTH * 2.0f, WALL_INNER_Y * 2.0f + 0.4f},
                             style.background, -10);

    Wall(root, "WallTop", 1.0f, style);
    Wall(root, "WallBottom", -1.0f, style);
    level->m_WallInnerY = WALL_INNER_Y;
    level->LeftPaddle = MakePaddle(root, "LeftPaddle", -1.0f, style);
    level->RightPaddle = MakePaddle(root, "RightPaddle", 1.0f, style);
    // The left zone comes first, then the right; code that uses the list by index depends on this
    // order.
    level->EndZones = {MakeEndZone(root, "EndZoneLeft", -1.0f, style),
                       MakeEndZone(root, "EndZoneRight", 1.0f, style)};
    level->CommonObstaclesParent = GameObject::Create("CommonObstaclesParent", root);
    level->m_PuckTemplate = PuckPrefab(style.puck);

    if (!style.music.empty()) GameAudio::AddMusicEmitter(GameObject::Create("Music", root), style.music);

    auto* guard = root->AddComponent<Game::PuckEscapeGuard>();
    // The bounds are x ±10.9 and y ±5.1. Sideways they lie 0.8 beyond the end zones' outer edge,
    // so a puck leaving normally meets its zone first; vertically they lie 0.5 inside the walls'
    // bodies.
    guard->m_Bounds = Rect::MinMax(-FIELD_HALF_WIDTH - 2.0f, -WALL_INNER_Y - 0.5f, FIELD_HALF_WIDTH + 2.0f,
                                   WALL_INNER_Y + 0.5f);
    root->AddComponent<Game::PuckStillWatch>();
    return root;
}

} // namespace Plonkett::Scenes
