// Drives a light's intensity by a curve over the seconds since this component was enabled; the light is
// on exactly while the intensity is above 0. It holds while a round stands still.
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace Engine {
class Light2D;
}

namespace Plonkett::Game::Effects {

class LightFlashCurve : public Engine::Component {
public:
    Engine::Light2D* m_Light = nullptr;
    /// Intensity factor over seconds since enabled.
    Engine::AnimationCurve m_Curve;
    /// 0 or less takes the light's own intensity when created.
    float m_MaxIntensity = -1.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float mTimer = 0.0f;
};

} // namespace Plonkett::Game::Effects
