// Tells the player once per run, on the menu or over a round, that progress will not be kept: the data
// folder or its store cannot be written, or a save failed (the reason is on stderr).
#pragma once
#include "engine/scene/Component.h"

namespace Plonkett::UI::Overlays {

class SimpleMessageOverlay;

class StorageWarning : public Engine::Component {
public:
    SimpleMessageOverlay* m_Message = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    void Check();
};

} // namespace Plonkett::UI::Overlays
