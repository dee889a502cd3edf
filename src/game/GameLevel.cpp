/*
 * Deactivates the preview camera's whole object in Awake, ahead of the Start methods that ask for
 * the main camera.
 */
#include "game/GameLevel.h"
#include "engine/render/Camera.h"

namespace Plonkett::Game {

void GameLevel::Awake() {
    if (m_PreviewCamera) m_PreviewCamera->gameObject()->SetActive(false);
}

} // namespace Plonkett::Game
