#include "ui/overlays/StorageWarning.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "localization/Localization.h"
#include "ui/overlays/SimpleMessageOverlay.h"

namespace Plonkett::UI::Overlays {

using Halverd::Localization::Localization;

void StorageWarning::Start() {
    Check();
}

void StorageWarning::Update() {
    Check(); // a save can fail at any moment
}

void StorageWarning::Check() {
    // Once per run, whichever scene finds out first: the menu and the round are loaded again and again.
    static bool warned = false;
    if (warned || !m_Message || Engine::PlayerPrefs::canSave()) return;
    warned = true;
    Engine::Log::Warning("Progress cannot be saved; the player has been told");
    m_Message->Show(Localization::Get("storage_cannotsave_title"),
                    Localization::Get("storage_cannotsave_msg"));
}

} // namespace Plonkett::UI::Overlays
