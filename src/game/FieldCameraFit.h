// Keeps the whole playing field in view: a 16:9 window shows it exactly, wider windows add room at the
// sides and narrower ones above and below.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Camera;
}

namespace Plonkett::Game {

class FieldCameraFit : public Engine::Component {
public:
    /// Half the field's width and height in world units.
    Engine::Vector2 m_FieldHalfSize{8.9f, 5.0f};

    void LateUpdate() override { Fit(); }
    void Start() override { Fit(); }

private:
    void Fit();
    /// The object's first camera, found again only once it is gone: a look-up every frame cost a cast
    /// per component.
    Engine::Ref<Engine::Camera> mCamera;
};

} // namespace Plonkett::Game
