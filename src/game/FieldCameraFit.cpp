/*
 * Refits the orthographic size at Start and in LateUpdate so neither half extent is cut off.
 */
#include "game/FieldCameraFit.h"
#include "engine/render/Camera.h"
#include <algorithm>

namespace Plonkett::Game {

void FieldCameraFit::Fit() {
    Engine::Camera* camera = mCamera.get();
    if (!camera) {
        camera = GetComponent<Engine::Camera>();
        if (!camera) return;
        mCamera = camera;
    }
    const float aspect = camera->aspect();
    if (aspect <= 0.0f) return;
    // At 4:3 the width decides: 8.9 / 1.333 is about 6.7, above 5.
    camera->m_OrthographicSize = std::max(m_FieldHalfSize.y, m_FieldHalfSize.x / aspect);
}

} // namespace Plonkett::Game
