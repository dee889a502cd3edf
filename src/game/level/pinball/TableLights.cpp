/*
 * Pulses the lamps near a point and lends them a shared set of lights. FlashNear restarts each
 * lamp in reach and seeks a glow for it; Update advances the lit lamps, and Apply turns a lamp's
 * timer into colour and intensity. A lamp's glow and mGlowOwner are two sides of one link and must
 * change together, and mLitCount must match the number of lit lamps.
 */
#include "game/level/pinball/TableLights.h"
#include "engine/base/Time.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include <algorithm>

namespace Plonkett::Game::Level::Pinball {

void TableLights::Awake() {
    mLamps.assign(m_Lamps.size(), Lamp{});
    mLitCount = 0;
    mGlowOwner.assign(m_Glows.size(), -1);
    for (Engine::Light2D* glow : m_Glows)
        if (glow) glow->SetEnabled(false);
    for (size_t i = 0; i < m_Lamps.size(); ++i)
        Apply(i);
}

// Prefers an unused light, then takes the one whose lamp was hit longest ago: with timers of 0.1,
// 0.4 and 0.2 s, the second. A taken light's mGlowOwner entry still names the old lamp, so the
// caller must overwrite it at once.
int TableLights::FreeGlow() {
    auto ownerOf = [this](size_t glow) -> Lamp& { return mLamps[static_cast<size_t>(mGlowOwner[glow])]; };
    size_t oldest = mGlowOwner.size();
    for (size_t g = 0; g < mGlowOwner.size(); ++g) {
        if (!m_Glows[g]) continue;
        if (mGlowOwner[g] < 0) return static_cast<int>(g);
        if (oldest == mGlowOwner.size() || ownerOf(g).timer > ownerOf(oldest).timer) oldest = g;
    }
    if (oldest == mGlowOwner.size()) return -1;
    // The old lamp goes on pulsing its sprite alone. If it kept the index, its next Apply would
    // drive a light lent to another lamp.
    ownerOf(oldest).glow = -1;
    return static_cast<int>(oldest);
}

int TableLights::FlashNear(Engine::Vector2 worldPoint) {
    int flashed = 0;
    const float reach2 = m_Reach * m_Reach;
    for (size_t i = 0; i < m_Lamps.size() && i < mLamps.size(); ++i) {
        Engine::SpriteRenderer* sprite = m_Lamps[i];
        if (!sprite) continue;
        const Engine::Vector2 at = sprite->transform().position();
        if ((at - worldPoint).sqrMagnitude() > reach2) continue;
        Lamp& lamp = mLamps[i];
        lamp.timer = 0.0f;
        // A lamp hit again while lit is already counted.
        if (!lamp.lit) ++mLitCount;
        lamp.lit = true;
        if (lamp.glow < 0) {
            lamp.glow = FreeGlow();
            if (lamp.glow >= 0) {
                mGlowOwner[static_cast<size_t>(lamp.glow)] = static_cast<int>(i);
                Engine::Light2D* glow = m_Glows[static_cast<size_t>(lamp.glow)];
                const Engine::Vector3 p = glow->transform().position();
                glow->transform().SetPosition({at.x, at.y, p.z});
            }
        }
        // A pulse curve that is 0 at time 0 would put the lamp out right here, so it has to start
        // above 0.
        Apply(i);
        ++flashed;
    }
    return flashed;
}

float TableLights::LampLevel(size_t lamp) const {
    if (lamp >= mLamps.size() || !mLamps[lamp].lit) return 0.0f;
    return std::max(0.0f, m_PulseCurve.Evaluate(mLamps[lamp].timer));
}

void TableLights::Apply(size_t i) {
    Lamp& lamp = mLamps[i];
    const float level = LampLevel(i);
    // Settled before the glow is handled, so that a lamp going out gives its light back in the
    // same call.
    if (lamp.lit && level <= 0.0f) {
        lamp.lit = false;
        --mLitCount;
    }
    if (Engine::SpriteRenderer* sprite = m_Lamps[i])
        sprite->SetColor(Engine::Color::Lerp(m_OffColor, m_LitColor, level));
    if (lamp.glow < 0) return;
    Engine::Light2D* glow = m_Glows[static_cast<size_t>(lamp.glow)];
    if (lamp.lit) {
        glow->SetIntensity(m_GlowIntensity * level);
        glow->SetEnabled(true);
        return;
    }
    glow->SetEnabled(false);
    mGlowOwner[static_cast<size_t>(lamp.glow)] = -1;
    lamp.glow = -1;
}

void TableLights::Update() {
    // Lamps hold their light while the round stands still.
    const GameLogic* logic = GameLogic::Instance();
    if (logic && !logic->IsAnimating()) return;
    const float dt = Engine::Time::deltaTime();
    // Most of the time few lamps or none are lit: stop once the lit ones are done.
    const size_t lit = mLitCount;
    // Apply lowers mLitCount when a lamp goes out, hence the copy. With three lit and the first
    // going out, the live count of 2 would end the loop before the third.
    for (size_t i = 0, seen = 0; i < mLamps.size() && seen < lit; ++i) {
        if (!mLamps[i].lit) continue;
        ++seen;
        mLamps[i].timer += dt;
        Apply(i);
    }
}

} // namespace Plonkett::Game::Level::Pinball
