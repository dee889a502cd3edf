// The frame system of replays (see RoundReplay): added to the runtime when a visit of a level begins.
#pragma once
#include "engine/core/System.h"

namespace Plonkett::Replay {

class ReplayFrames : public Engine::System {
public:
    void BeginFrame() override;
    void Animate(float deltaTime, float unscaledDeltaTime) override;
    void EndFrame() override;
    /// After the animators, whose events restart rounds in play.
    int order() const override { return 50; }
};

} // namespace Plonkett::Replay
