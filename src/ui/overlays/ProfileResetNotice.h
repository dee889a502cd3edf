// Tells the player on the menu, once, that their stored progress could not be read: a new profile
// began and a copy of the old one was kept on the device.
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::UI::Overlays {

class SimpleMessageOverlay;

class ProfileResetNotice : public Engine::Component {
public:
    SimpleMessageOverlay* m_Message = nullptr;

protected:
    void Start() override;
};

} // namespace Plonkett::UI::Overlays
