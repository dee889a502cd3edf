#include "game/FieldDarkness.h"
#include "engine/render/Camera.h"

namespace Plonkett::Game {

void FieldDarkness::Start() {
    // Start runs after every Awake, when the level's own preview camera has been switched off.
    mCamera = Engine::Camera::main();
    if (!mCamera) return;
    mPrevious = mCamera->m_Darkness;
    mCamera->m_Darkness = m_Darkness;
}

void FieldDarkness::OnDestroy() {
    if (mCamera && Engine::Camera::main() == mCamera) mCamera->m_Darkness = mPrevious;
}

} // namespace Plonkett::Game
