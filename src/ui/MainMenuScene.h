// Marks the main menu as the place the next launch starts in.
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::UI {

class MainMenuScene : public Engine::Component {
public:
    /// Stores 0 under "currentscreenid" (not flushed here).
    void Start() override;
};

} // namespace Plonkett::UI
