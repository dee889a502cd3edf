// Flashes a light when the puck hits this object: the light's scene intensity times a curve over the
// seconds since the hit, off again once the curve reaches 0. It fades only while the round animates.
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace Engine {
class Light2D;
}

namespace Plonkett::Game::Effects {

class PuckHitLightFlash : public Engine::Component {
public:
    Engine::Light2D* m_Light = nullptr;
    /// Intensity factor over seconds since the hit.
    Engine::AnimationCurve m_FlashCurve;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    float timer() const { return mTimer; }

private:
    float mTimer = 0.0f;
    float mDefaultIntesity = 0.0f;
};

} // namespace Plonkett::Game::Effects
