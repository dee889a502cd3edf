// Opens the loading curtains two frames after its scene starts, once the scene has drawn itself.
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::UI {

class RemoveCurtainsOnStart : public Engine::Component {
public:
    void Start() override { StartRoutine(Remove()); }

private:
    Engine::Routine Remove();
};

} // namespace Plonkett::UI
