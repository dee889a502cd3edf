// Plays every menu transition in turn, over and over: the screens, the dialogs, the curtains, the black
// fade and the menu's own reload; or only the transitions of one group. For checks that watch what a
// player sees (the flash check).
#pragma once
#include "engine/scene/Component.h"
#include <string>
#include <vector>

namespace Plonkett::Core {

class MenuTour : public Engine::Component {
public:
    /// Real seconds between two steps: long enough for each transition to finish.
    static constexpr float STEP_SECONDS = 1.5f;

    /// The groups of transitions, in the order the whole tour plays them.
    static const std::vector<std::string>& Groups();

    /// Empty plays every group; otherwise only this one (a name from Groups()).
    std::string m_Group;

    void Update() override;

private:
    float mWaited = 0.0f;
    size_t mStep = 0;
};

} // namespace Plonkett::Core
