/*
 * Checks the selectable's state on enable and in every LateUpdate, so the ring follows focus
 * without subscribing to events.
 */
#include "ui/FocusRing.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Plonkett::UI {

void FocusRing::Refresh() {
    Engine::GameObject* ring = m_Ring.get();
    Engine::Selectable* selectable = m_Selectable.get();
    if (!ring) return;
    // A missing selectable counts as unfocused, which hides the ring.
    const bool focused =
        selectable && selectable->currentSelectionState() == Engine::SelectionState::Selected;
    if (ring->activeSelf() != focused) ring->SetActive(focused);
}

} // namespace Plonkett::UI
