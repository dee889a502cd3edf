// Darkens the main camera while its level is loaded, so only the level's lights show the field; the
// camera's earlier darkness comes back when the level goes.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Plonkett::Game {

class FieldDarkness : public Engine::Component {
public:
    /// 0 leaves the picture as it is; 1 is black except where lights shine.
    float m_Darkness = 0.85f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Camera* mCamera = nullptr;
    float mPrevious = 0.0f;
};

} // namespace Plonkett::Game
