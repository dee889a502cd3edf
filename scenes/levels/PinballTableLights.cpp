/*
 * Sets up the lamps and lights of the table and hands them to two components that animate them.
 * BuildTableLamps puts one TableLights on the root and fills its lists of lamps and glows;
 * AddPopFlash gives a single bumper its own flash. Both use the same lit colour, so cap and lamps
 * light up alike.
 */
#include "levels/PinballTableLights.h"
#include "engine/base/Mathf.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/level/pinball/PopBumperFlash.h"
#include "game/level/pinball/TableLights.h"
#include <cmath>
#include <string>

namespace Plonkett::Scenes {

using namespace Engine;
using Game::Level::Pinball::PopBumperFlash;
using Game::Level::Pinball::TableLights;

namespace {

const Color LAMP_LIT = Color::FromRGB(0xFFF3C4);
const Color LAMP_GLOW = Color::FromRGB(0xFFD873);
constexpr int RING_LAMPS = 12;
constexpr float RING_RADIUS = 3.3f;
constexpr int GLOWS = 6;

SpriteRenderer* Lamp(GameObject* parent, Vector2 at, float size) {
    GameObject* g = GameObject::Create("Lamp", parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    // Created plain white; the off and lit colours are kept on TableLights instead.
    return SpriteRenderer::AddShape(g, SpriteShape::Circle, {size, size}, Color::white(), -8);
}

} // namespace

void BuildTableLamps(GameObject* root, Color felt) {
    GameObject* lamps = GameObject::Create("TableLamps", root);
    // On the root, where every bumper of the level finds it above itself.
    auto* lights = root->AddComponent<TableLights>();
    // Dark inserts: the felt with a little amber in it.
    lights->m_OffColor = Color::Lerp(felt, LAMP_GLOW, 0.22f);
    lights->m_LitColor = LAMP_LIT;
    lights->m_Reach = 3.0f;
    // The pulse starts at full strength and eases to nothing at 0.5, with flat tangents at both
    // ends.
    lights->m_PulseCurve = AnimationCurve{{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}};
    for (int i = 0; i < RING_LAMPS; ++i) {
        // The half step puts the lamps at 15, 45, 75 degrees and so on, so none lies straight
        // above, below or beside the centre.
        const float a = (static_cast<float>(i) + 0.5f) * 360.0f / RING_LAMPS * Mathf::Deg2Rad;
        lights->m_Lamps.push_back(Lamp(lamps, {RING_RADIUS * std::cos(a), RING_RADIUS * std::sin(a)}, 0.26f));
    }
    // Four columns of three make 12 side lamps, 24 together with the ring.
    for (float x : {-5.6f, -4.8f, 4.8f, 5.6f})
        for (float y : {-2.6f, 0.0f, 2.6f})
            lights->m_Lamps.push_back(Lamp(lamps, {x, y}, 0.3f));
    // There are 6 glows for 24 lamps, so they are a shared pool and not tied to one lamp each.
    for (int i = 0; i < GLOWS; ++i) {
        GameObject* g = GameObject::Create(("Glow" + std::to_string(i)).c_str(), lamps);
        auto* glow = g->AddComponent<Light2D>();
        glow->m_Color = LAMP_GLOW;
        glow->m_Range = 1.3f;
        lights->m_Glows.push_back(glow);
    }
}

void AddPopFlash(GameObject* bumper, SpriteRenderer* cap) {
    auto* flash = bumper->AddComponent<PopBumperFlash>();
    flash->m_Cap = cap;
    flash->m_FlashColor = LAMP_LIT;
    // Ends at 0.3, sooner than the lamps' pulse, so the cap goes dark first.
    flash->m_FlashCurve = AnimationCurve{{0.0f, 1.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f, 0.0f}};
}

} // namespace Plonkett::Scenes
