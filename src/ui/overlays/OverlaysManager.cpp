/*
 * Deactivates the direct children of its object on waking; deeper descendants keep their own
 * flags.
 */
#include "ui/overlays/OverlaysManager.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::UI::Overlays {

void OverlaysManager::Awake() {
    for (int i = 0; i < gameObject()->childCount(); ++i)
        gameObject()->GetChild(i)->SetActive(false);
}

} // namespace Plonkett::UI::Overlays
