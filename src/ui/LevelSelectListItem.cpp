/*
 * Presents one level as a list entry. UpdateDisplay composes the name and picks the marks, and
 * runs on enable and on a language refresh, while the selected art is set separately by
 * SetIsSelected.
 */
#include "ui/LevelSelectListItem.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/GameLevelDefinition.h"
#include "localization/Localization.h"
#include "ui/LevelAvailability.h"

namespace Plonkett::UI {

using Halverd::Localization::Localization;

void LevelSelectListItem::SetIsSelected(bool selected) {
    mIsSelected = selected;
    if (Engine::GameObject* art = m_SelectedArt.get()) art->SetActive(selected);
}

Engine::Button* LevelSelectListItem::ItemButton() {
    // The flag remembers the search itself, so an item without a button is not searched again on
    // each call.
    if (!mButtonLooked) {
        mButtonLooked = true;
        mButton = GetComponent<Engine::Button>();
    }
    return mButton.get();
}

void LevelSelectListItem::UpdateDisplay() {
    const std::string name = Game::ToString(m_LevelId);
    if (Engine::Label* label = m_Label.get()) label->SetText(Localization::Get("level_name_" + name));
    // The marks exclude each other: Locked shows the lock, ComingSoon the tag, and Playable
    // neither.
    const LevelAvailability availability = AvailabilityOf(m_LevelId);
    if (Engine::GameObject* lock = m_LockedIcon.get())
        lock->SetActive(availability == LevelAvailability::Locked);
    if (Engine::GameObject* soon = m_ComingSoonTag.get())
        soon->SetActive(availability == LevelAvailability::ComingSoon);
}

} // namespace Plonkett::UI
