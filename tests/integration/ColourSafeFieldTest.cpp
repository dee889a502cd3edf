// Every level for players who see colours differently: under simulated protanopia, deuteranopia and
// tritanopia (and normal sight), the puck, both paddles, the end zones (by their goal lines, where they
// have them) and every piece of every obstacle stand out from what lies behind them by a luminance
// contrast of at least 3:1, in the real round rendered offscreen. Each thing is found from the game's
// state; what lies behind it is the same frame drawn again without it, so halos, lights and the field
// under it all count as they are.
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/EndZone.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/Paddle.h"
#include "game/Puck.h"
#include "game/obstacles/GameObstacleAbstract.h"
#include "game/obstacles/GameObstacleGroup.h"
#include "game/obstacles/GameObstacleManager.h"
#include "levels/LevelGeometry.h"
#include "support/RenderedRound.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Plonkett;

namespace {

/// A vision as a matrix on linear RGB. The three deficiencies are the full-severity (1.0) simulation
/// matrices of Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
/// Vision Deficiency", IEEE TVCG 15(6), 2009.
struct Vision {
    const char* name;
    float m[3][3];
};

constexpr Vision VISIONS[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},
};

float Linear(uint8_t c) {
    const float v = static_cast<float>(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

/// Relative luminance (sRGB, as contrast ratios use it) of a pixel as the vision sees it.
float Luminance(const std::array<uint8_t, 3>& px, const Vision& v) {
    const float rgb[3] = {Linear(px[0]), Linear(px[1]), Linear(px[2])};
    float seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(v.m[i][0] * rgb[0] + v.m[i][1] * rgb[1] + v.m[i][2] * rgb[2], 0.0f, 1.0f);
    return 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
}

float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

/// Something the player must see: the objects whose drawing makes it, and where on the field it is.
/// A zone the puck flies through (a trigger) is seen by its edge, so only the rim of its area counts:
/// its translucent inside may let the field show through.
struct Thing {
    std::string name;
    Engine::GameObject* art;
    Engine::Rect area;
    enum class Kind { Solid, RoundZone, BoxZone } kind = Kind::Solid;
};

/// The outer fifth of a zone's area, in from its edge (a round zone's ring inside its box).
bool OnRim(const Thing& zone, float x, float y) {
    const Engine::Rect& area = zone.area;
    const float u = (x - (area.x + area.width * 0.5f)) / (area.width * 0.5f);
    const float v = (y - (area.y + area.height * 0.5f)) / (area.height * 0.5f);
    if (zone.kind == Thing::Kind::RoundZone) return u * u + v * v >= 0.64f && u * u + v * v <= 1.0f;
    return std::max(std::fabs(u), std::fabs(v)) >= 0.8f;
}

/// A pixel rectangle, rows from the top, clipped to the screen.
struct PixelBox {
    int x0, y0, x1, y1;
};

PixelBox OnScreen(const Engine::Camera& camera, const Engine::Rect& world, int width, int height) {
    const Engine::Vector3 lo = camera.WorldToScreenPoint({world.x, world.y, 0});
    const Engine::Vector3 hi = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return {std::max(0, static_cast<int>(std::floor(lo.x))),
            std::max(0, height - static_cast<int>(std::ceil(hi.y))),
            std::min(width, static_cast<int>(std::ceil(hi.x))),
            std::min(height, height - static_cast<int>(std::floor(lo.y)))};
}

/// Where a collider is now, from its node: the physics' own bounds of a body the scene moves (a scrolling
/// block) may lag it.
Engine::Rect Area(const Engine::Collider2D& c) {
    const Engine::Transform& t = c.transform();
    Engine::Vector2 half;
    if (const auto* box = dynamic_cast<const Engine::BoxCollider2D*>(&c))
        half = box->size() * 0.5f;
    else if (const auto* circle = dynamic_cast<const Engine::CircleCollider2D*>(&c))
        half = {circle->radius(), circle->radius()};
    else {
        const Engine::Bounds b = c.bounds();
        return Engine::Rect::MinMax(b.min().x, b.min().y, b.max().x, b.max().y);
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Engine::Vector2 corner :
         {Engine::Vector2{-1, -1}, Engine::Vector2{1, -1}, Engine::Vector2{1, 1}, Engine::Vector2{-1, 1}}) {
        const Engine::Vector2 local = c.offset() + Engine::Vector2{corner.x * half.x, corner.y * half.y};
        const Engine::Vector3 p = t.TransformPoint({local.x, local.y, 0});
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Engine::Rect::MinMax(x0, y0, x1, y1);
}

/// The pixels the thing draws over its area, and for each vision the contrast between their mean
/// luminance and the mean luminance of the same pixels drawn without it: the thing as a whole against
/// what lies behind it.
struct Measure {
    int pixels = 0;
    float contrast[std::size(VISIONS)] = {};
};

Measure MeasureThing(const Thing& thing, const Engine::Camera& camera) {
    const Testing::Frame with = Testing::Grab();
    std::vector<Engine::Renderer*> hidden;
    for (Engine::Renderer* r : thing.art->GetComponentsInChildren<Engine::Renderer>())
        if (r->enabled()) {
            r->SetEnabled(false);
            hidden.push_back(r);
        }
    const Testing::Frame without = Testing::Grab();
    for (Engine::Renderer* r : hidden)
        r->SetEnabled(true);
    Measure m;
    const PixelBox box = OnScreen(camera, thing.area, with.width, with.height);
    double sums[std::size(VISIONS)][2] = {};
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const auto a = with.At(x, y), b = without.At(x, y);
            int diff = 0;
            for (int i = 0; i < 3; ++i)
                diff = std::max(diff, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
            // Faint halos and soft edges are not what the eye picks the thing out by.
            if (diff <= 8) continue;
            if (thing.kind != Thing::Kind::Solid) {
                const Engine::Vector3 w = camera.ScreenToWorldPoint(
                    {static_cast<float>(x) + 0.5f, static_cast<float>(with.height - y) - 0.5f, 0});
                if (!OnRim(thing, w.x, w.y)) continue;
            }
            ++m.pixels;
            for (size_t v = 0; v < std::size(VISIONS); ++v) {
                sums[v][0] += Luminance(a, VISIONS[v]);
                sums[v][1] += Luminance(b, VISIONS[v]);
            }
        }
    for (size_t v = 0; v < std::size(VISIONS) && m.pixels > 0; ++v)
        m.contrast[v] =
            Contrast(static_cast<float>(sums[v][0] / m.pixels), static_cast<float>(sums[v][1] / m.pixels));
    return m;
}

/// The frame's own things: the puck, both paddles and the end zones.
std::vector<Thing> FrameThings(Game::GameLogic& logic) {
    std::vector<Thing> things;
    Game::GameLevel* level = logic.CurrentLevelData();
    if (!logic.ActivePucks().empty()) {
        Game::Puck* puck = logic.ActivePucks().front();
        if (puck->Collider()) things.push_back({"puck", puck->gameObject(), Area(*puck->Collider())});
    }
    for (Game::Paddle* paddle : {level->LeftPaddle, level->RightPaddle}) {
        auto* box = paddle->GetComponent<Engine::Collider2D>();
        things.push_back({paddle->gameObject()->name(), paddle->gameObject(), Area(*box)});
    }
    for (Game::EndZone* zone : level->EndZones) {
        // A zone with a goal line is found by that edge, against the zone and field behind it; one
        // without by its whole strip.
        Engine::GameObject* strip = zone->gameObject()->Find("Strip");
        Engine::GameObject* line = strip ? strip->Find("GoalLine") : nullptr;
        Engine::GameObject* art = line ? line : strip;
        Engine::Rect area;
        auto* r = art ? art->GetComponent<Engine::Renderer>() : nullptr;
        if (r && r->GetWorldBounds(area))
            things.push_back({zone->gameObject()->name(), art, area});
        else
            things.push_back({zone->gameObject()->name() + " (not drawn)", zone->gameObject(), {}});
    }
    return things;
}

/// Every piece of an obstacle that the puck meets and the player sees now: each object with a collider
/// whose drawing lies over it, while it is on the field.
std::vector<Thing> PieceThings(Game::Obstacles::GameObstacleAbstract& obstacle) {
    std::vector<Thing> things;
    for (Engine::Collider2D* c : obstacle.gameObject()->GetComponentsInChildren<Engine::Collider2D>(true)) {
        // A piece's colliders may sit on a child of the node that draws it.
        Engine::GameObject* g = c->gameObject();
        while (g != obstacle.gameObject() && !g->GetComponentInChildren<Engine::Renderer>() && g->parent())
            g = g->parent();
        const Engine::Rect area = Area(*c);
        // Wholly on the field between the walls (a block scrolling past behind a wall is not in play).
        const bool onField =
            area.y >= -Plonkett::Scenes::WALL_INNER_Y && area.yMax() <= Plonkett::Scenes::WALL_INNER_Y;
        bool drawn = false;
        for (Engine::Renderer* r : g->GetComponentsInChildren<Engine::Renderer>()) {
            Engine::Rect b;
            drawn = drawn || (r->GetWorldBounds(b) && b.Overlaps(area));
        }
        const bool seen = onField && drawn;
        const Thing::Kind kind = !c->isTrigger()                                    ? Thing::Kind::Solid
                                 : dynamic_cast<const Engine::CircleCollider2D*>(c) ? Thing::Kind::RoundZone
                                                                                    : Thing::Kind::BoxZone;
        if (seen) things.push_back({obstacle.gameObject()->name() + "/" + g->name(), g, area, kind});
    }
    return things;
}

class ColourSafe : public ::testing::TestWithParam<std::string> {};

TEST_P(ColourSafe, EveryThingOnTheFieldStandsOutByAContrastOfThreeToOne) {
    // Each thing is looked at three times, a third of a second apart, and judged by the middle look:
    // the moment a hit flashes it and lights the field behind it is not how it looks.
    constexpr int LOOKS = 3, LOOK_GAP = 20;
    struct Samples {
        std::string name;
        std::vector<Measure> looks;
    };
    std::map<const void*, Samples> samples;
    const auto look = [&samples](const std::vector<Thing>& things, const Engine::Camera& camera) {
        for (const Thing& thing : things) {
            Samples& s = samples[thing.art];
            s.name = thing.name;
            s.looks.push_back(MeasureThing(thing, camera));
        }
    };
    struct Seen {
        bool entered = false, settled = false;
        int looks = 0, waits = 0;
    };
    std::map<const void*, Seen> seenOf;
    std::ostringstream failures;
    int obstacles = 0, frameLooks = 0;
    // At 19.5:9, from four seconds into the round, when play runs: the frame's own things, then each
    // obstacle brought on in turn, looked at once it has settled, and sent off again.
    std::vector<Game::Obstacles::GameObstacleAbstract*> all;
    size_t next = 0;
    int wait = 0;
    Testing::RenderedRound(GetParam(), 780, 360, 60 * 600, [&](int frame) {
        Game::GameLogic* logic = Game::GameLogic::Instance();
        if (frame < 240 || !logic || !logic->CurrentLevelData() || !logic->GameCamera()) return frame < 600;
        const Engine::Camera& camera = *logic->GameCamera();
        using State = Game::Obstacles::GameObstacleState;
        if (frame == 240) {
            // No obstacle of the sequencer's own comes in while each is brought on in turn.
            logic->Obstacles()->ForceRemoveCurrent();
            for (auto* o :
                 logic->CurrentLevelData()
                     ->CommonObstaclesParent->GetComponentsInChildren<Game::Obstacles::GameObstacleAbstract>(
                         true))
                if (o->gameObject()->parent() &&
                    o->gameObject()->parent()->GetComponent<Game::GameObstacleGroup>())
                    all.push_back(o);
            wait = 90;
            return true;
        }
        if (wait > 0) {
            --wait;
            return true;
        }
        if (frameLooks < LOOKS) {
            look(FrameThings(*logic), camera);
            ++frameLooks;
            wait = LOOK_GAP;
            return true;
        }
        if (next >= all.size()) return false;
        Game::Obstacles::GameObstacleAbstract* o = all[next];
        Seen& seen = seenOf[o];
        switch (o->State()) {
        case State::Disabled:
            if (seen.looks == LOOKS) {
                o->gameObject()->SetActive(false);
                ++next;
            } else if (!seen.entered) {
                seen.entered = true;
                o->gameObject()->SetActive(true);
                o->EnterObstacle();
            }
            return true;
        case State::Active:
            if (!seen.settled) {
                seen.settled = true;
                wait = 30;
            } else if (seen.looks < LOOKS) {
                const std::vector<Thing> pieces = PieceThings(*o);
                // Pieces that scroll in from beyond the field take a few seconds to come into view.
                if (pieces.empty() && ++seen.waits < 12) {
                    wait = 30;
                    return true;
                }
                if (seen.looks == 0) ++obstacles;
                if (pieces.empty()) failures << "  " << o->gameObject()->name() << ": nothing of it to see\n";
                look(pieces, camera);
                wait = LOOK_GAP;
                if (++seen.looks == LOOKS) o->ExitObstacle();
            }
            return true;
        default:
            return true;
        }
    });
    for (auto& [art, s] : samples) {
        const auto middle = [&s](auto value) {
            std::vector<float> v;
            for (const Measure& m : s.looks)
                v.push_back(value(m));
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const float pixels = middle([](const Measure& m) { return static_cast<float>(m.pixels); });
        if (pixels < 20.0f) {
            failures << "  " << s.name << ": draws " << pixels << " pixels\n";
            continue;
        }
        for (size_t v = 0; v < std::size(VISIONS); ++v) {
            const float c = middle([v](const Measure& m) { return m.contrast[v]; });
            if (c < 3.0f) {
                failures << "  " << s.name << ": " << c << " for " << VISIONS[v].name << "\n";
                break;
            }
        }
    }
    EXPECT_GT(obstacles, 5);
    EXPECT_GE(samples.size(), static_cast<size_t>(obstacles) + 5)
        << "the puck, the paddles, the zones, the pieces";
    EXPECT_EQ(failures.str(), "") << "below 3:1 on " << GetParam() << ":\n" << failures.str();
}

/// Which pixels of a box are the bright part of what it shows (above the middle of its darkest and
/// brightest), colour and light level taken away; the box read mirrored when `mirror`.
std::vector<std::vector<bool>> Shape(const Testing::Frame& f, const PixelBox& box, int w, int h,
                                     bool mirror) {
    std::vector<std::vector<float>> l(static_cast<size_t>(h), std::vector<float>(static_cast<size_t>(w)));
    float lo = 1.0f, hi = 0.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float v = Luminance(f.At(mirror ? box.x1 - 1 - x : box.x0 + x, box.y0 + y), VISIONS[0]);
            l[static_cast<size_t>(y)][static_cast<size_t>(x)] = v;
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    std::vector<std::vector<bool>> shape(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            shape[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                l[static_cast<size_t>(y)][static_cast<size_t>(x)] > (lo + hi) * 0.5f;
    return shape;
}

// The two paddles differ by more than their colour: their shapes in light and dark, the left one
// mirrored onto the right, differ in more pixels than a pixel's shift either way explains. (The
// eight-bit level's coarse blocks shift the paddles' edges by as much as their marks differ, so it is
// left out; its marks are the same as everywhere.)
class PaddleShapes : public ColourSafe {};

TEST_P(PaddleShapes, TheTwoPaddlesDifferInShapeNotOnlyInColour) {
    int differing = -1, paddlePixels = 0;
    Testing::RenderedRound(GetParam(), 1560, 720, 600, [&](int frame) {
        Game::GameLogic* logic = Game::GameLogic::Instance();
        if (frame < 240 || !logic || !logic->CurrentLevelData() || !logic->GameCamera()) return frame < 600;
        const Engine::Camera& camera = *logic->GameCamera();
        const Testing::Frame f = Testing::Grab();
        Game::GameLevel* level = logic->CurrentLevelData();
        PixelBox boxes[2];
        int i = 0;
        for (Game::Paddle* paddle : {level->LeftPaddle, level->RightPaddle})
            boxes[i++] =
                OnScreen(camera, Area(*paddle->GetComponent<Engine::Collider2D>()), f.width, f.height);
        const int w = std::min(boxes[0].x1 - boxes[0].x0, boxes[1].x1 - boxes[1].x0);
        const int h = std::min(boxes[0].y1 - boxes[0].y0, boxes[1].y1 - boxes[1].y0);
        const auto left = Shape(f, boxes[0], w, h, true), right = Shape(f, boxes[1], w, h, false);
        // A shift by one pixel is no difference of shape.
        constexpr int shift = 1;
        differing = 0;
        paddlePixels = w * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool matched = false;
                for (int dy = -shift; dy <= shift && !matched; ++dy)
                    for (int dx = -shift; dx <= shift && !matched; ++dx) {
                        const int u = std::clamp(x + dx, 0, w - 1), v = std::clamp(y + dy, 0, h - 1);
                        matched = left[static_cast<size_t>(y)][static_cast<size_t>(x)] ==
                                  right[static_cast<size_t>(v)][static_cast<size_t>(u)];
                    }
                differing += matched ? 0 : 1;
            }
        return false;
    });
    ASSERT_GT(paddlePixels, 500);
    EXPECT_GT(differing, paddlePixels / 12) << "of " << paddlePixels << " pixels";
}

INSTANTIATE_TEST_SUITE_P(SmoothLevels, PaddleShapes,
                         ::testing::Values("Original", "Pinball", "MiniGolf", "Dark"),
                         [](const auto& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(EveryLevel, ColourSafe,
                         ::testing::Values("Original", "Pinball", "EightBit", "MiniGolf", "Dark"),
                         [](const auto& info) { return info.param; });

} // namespace
