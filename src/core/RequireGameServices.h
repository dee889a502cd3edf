// Put first in a scene that may be started directly (without the boot): when it wakes, whatever of
// the game's services the initialisation scene would have made is made now.
#pragma once
#include "core/GameServices.h"
#include "engine/scene/Component.h"

namespace Plonkett::Core {

class RequireGameServices : public Engine::Component {
public:
    void Awake() override { GameServices::EnsureAll(); }
};

} // namespace Plonkett::Core
