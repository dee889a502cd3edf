// Draws the main camera's picture as pixel art while its level is loaded: a low-resolution picture in
// the level's palette, scaled up with nearest filtering. The camera's earlier look comes back when the
// level goes.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <vector>

namespace Engine {
class Camera;
}

namespace Plonkett::Game {

class FieldPixelArt : public Engine::Component {
public:
    /// Rows of the small picture (about; see Camera::m_PixelRows).
    int m_PixelRows = 180;
    /// Every colour the picture may show.
    std::vector<Engine::Color> m_Palette;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Camera> mCamera;
    int mPreviousRows = 0;
    std::vector<Engine::Color> mPreviousPalette;
};

} // namespace Plonkett::Game
