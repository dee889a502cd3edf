// Joins the platform layer to the frame: at the start of each frame it runs the calls services posted
// for the main thread; after Update it advances the advert service by the frame's real time.
#pragma once
#include "engine/core/System.h"

namespace Engine::Platform {

class PlatformSystem : public System {
public:
    void BeginFrame() override;
    void Animate(float deltaTime, float unscaledDeltaTime) override;
    /// Before input, so that answers from the last frame are seen by this frame's logic.
    int order() const override { return -1000; }

    /// Makes sure the current runtime (if any) has this system.
    static void Attach();
};

} // namespace Engine::Platform
