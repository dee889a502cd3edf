// Plays every menu transition in turn, over and over: the screens, the dialogs, the curtains, the black
// fade and the menu's own reload. For checks that watch what a player sees (the flash check).
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::Core {

class MenuTour : public Engine::Component {
public:
    /// Real seconds between two steps: long enough for each transition to finish.
    static constexpr float STEP_SECONDS = 1.5f;

    void Update() override;

private:
    void RunStep(int step);
    float mWaited = 0.0f;
    int mStep = 0;
};

} // namespace Plonkett::Core
