// The parent of a scene's dialogs: hides every dialog under it when its scene starts (as it wakes, before any
// shows).
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::UI::Overlays {

class OverlaysManager : public Engine::Component {
protected:
    void Awake() override;
};

} // namespace Plonkett::UI::Overlays
