// The splash's progress bar: the fill follows the boot's progress, eased frame by frame.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Corvane::Core::Bootstrap {

class BootstrapApp;

class BootstrapSplashProgress : public Engine::Component {
public:
    BootstrapApp* m_Bootstrap = nullptr;
    Engine::RectTransform* m_Track = nullptr;
    Engine::RectTransform* m_Fill = nullptr;

    float Shown() const;

    void OnEnable() override;
    void Update() override;

private:
    float mTargetPerc = 0.0f;
    float mCurrentPerc = 0.0f;
};

} // namespace Corvane::Core::Bootstrap
