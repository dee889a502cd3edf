// Fades the start colours of every particle system on its node and below by one ratio (scaling their
// alpha), so that an animation can fade a whole effect in and out through one number.
#pragma once
#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"
#include <unordered_map>

namespace Engine {
class ParticleSystem;
}

namespace Plonkett::Misc {

class ParticleStartColorFader : public Engine::Component {
public:
    /// In [0, 1]; may be driven by an animation, which is why it is checked every frame.
    float m_Ratio = 1.0f;

    /// Registers the animatable "Ratio".
    ParticleStartColorFader();

    float Ratio() const { return m_Ratio; }
    /// Clamps to [0, 1] and applies at once.
    void SetRatio(float ratio);

    void Start() override;
    void Update() override;

private:
    void Apply();
    std::unordered_map<Engine::ParticleSystem*, Engine::MinMaxGradient> mStartColorsByPS;
    float mCurrentRatio = 0.0f;
};

} // namespace Plonkett::Misc
