#include "ui/overlays/ProfileResetNotice.h"
#include "localization/Localization.h"
#include "persistence/StatsData.h"
#include "ui/overlays/SimpleMessageOverlay.h"

namespace Plonkett::UI::Overlays {

using Corvane::Persistence::StatsData;
using Halverd::Localization::Localization;

void ProfileResetNotice::Start() {
    if (!m_Message) return;
    StatsData::CurrentModel(); // the profile is read by now, whatever the menu was opened from
    if (!StatsData::TakeProfileResetNotice()) return;
    m_Message->Show(Localization::Get("profile_reset_title"), Localization::Get("profile_reset_msg"));
}

} // namespace Plonkett::UI::Overlays
