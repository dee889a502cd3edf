// Tells the player once per run, on the menu, that progress will not be kept: the data folder or its
// store cannot be written (the reason is on stderr).
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::UI::Overlays {

class SimpleMessageOverlay;

class StorageWarning : public Engine::Component {
public:
    SimpleMessageOverlay* m_Message = nullptr;

protected:
    void Start() override;
};

} // namespace Plonkett::UI::Overlays
