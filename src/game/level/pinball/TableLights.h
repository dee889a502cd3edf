// The lamps set into a pinball table's felt. A hit nearby makes the lamps within reach pulse: each
// lamp's insert brightens along a curve and a glow from a small fixed pool lights the felt around it.
// Lamps and glows are made with the table, so a flash creates nothing; with more lamps lit than glows,
// the glow that has shone longest moves on. Flashes fade only while the round animates (or freely where
// no round runs).
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include <vector>

namespace Engine {
class Light2D;
class SpriteRenderer;
} // namespace Engine

namespace Plonkett::Game::Level::Pinball {

class TableLights : public Engine::Component {
public:
    /// The lamp inserts, drawn in m_OffColor when dark; not owned.
    std::vector<Engine::SpriteRenderer*> m_Lamps;
    /// The glows lamps borrow while they pulse (switched off when free); not owned.
    std::vector<Engine::Light2D*> m_Glows;
    Engine::Color m_OffColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color m_LitColor = Engine::Color::white();
    /// Lamps within this many world units of a hit pulse.
    float m_Reach = 3.5f;
    /// Brightness over seconds since the pulse began, from 1 down to 0.
    Engine::AnimationCurve m_PulseCurve;
    /// Intensity of a glow at the top of its pulse.
    float m_GlowIntensity = 0.8f;

    /// Pulses every lamp within reach of `worldPoint`; returns how many.
    int FlashNear(Engine::Vector2 worldPoint);
    /// Brightness of a lamp now, 0 when dark.
    float LampLevel(size_t lamp) const;

    void Awake() override;
    void Update() override;

private:
    struct Lamp {
        float timer = 0.0f;
        bool lit = false;
        int glow = -1; ///< index into m_Glows while it has one
    };
    void Apply(size_t lamp);
    int FreeGlow();

    std::vector<Lamp> mLamps;
    std::vector<int> mGlowOwner; ///< lamp index by glow, −1 when free
    size_t mLitCount = 0;
};

} // namespace Plonkett::Game::Level::Pinball
