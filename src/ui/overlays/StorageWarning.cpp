#include "ui/overlays/StorageWarning.h"
#include "engine/platform/PlayerPrefs.h"
#include "localization/Localization.h"
#include "ui/overlays/SimpleMessageOverlay.h"

namespace Plonkett::UI::Overlays {

using Halverd::Localization::Localization;

void StorageWarning::Start() {
    // Once per run: the menu is loaded again after every round, and the answer does not change.
    static bool warned = false;
    if (warned || !m_Message || Engine::PlayerPrefs::canSave()) return;
    warned = true;
    m_Message->Show(Localization::Get("storage_cannotsave_title"),
                    Localization::Get("storage_cannotsave_msg"));
}

} // namespace Plonkett::UI::Overlays
