#include "game/FieldPixelArt.h"
#include "engine/render/Camera.h"

namespace Plonkett::Game {

void FieldPixelArt::Start() {
    // Start runs after every Awake, when the level's own preview camera has been switched off.
    Engine::Camera* camera = Engine::Camera::main();
    mCamera = camera;
    if (!camera) return;
    mPreviousRows = camera->m_PixelRows;
    mPreviousPalette = camera->m_Palette;
    camera->m_PixelRows = m_PixelRows;
    camera->m_Palette = m_Palette;
}

void FieldPixelArt::OnDestroy() {
    if (Engine::Camera* camera = mCamera.get()) {
        camera->m_PixelRows = mPreviousRows;
        camera->m_Palette = mPreviousPalette;
    }
}

} // namespace Plonkett::Game
