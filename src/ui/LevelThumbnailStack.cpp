/*
 * Shows the thumbnail of one level out of a stack of child items, with a lock mark and an unlock
 * hint. UpdateDisplay picks the item and remembers the level, so that RefreshTexts can renew the
 * hint later. Rescale fits the container to the screen's shape through ContainerSize.
 */
#include "ui/LevelThumbnailStack.h"
#include "engine/input/Screen.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "ui/LevelThumbnailStackItem.h"
#include <algorithm>

namespace Plonkett::UI {

void LevelThumbnailStack::Init() {
    if (mInited) return;
    mInited = true;
    // Inactive children are included, so items switched off in the scene can still be shown later.
    mItems = gameObject()->GetComponentsInChildren<LevelThumbnailStackItem>(true);
    for (LevelThumbnailStackItem* item : mItems)
        item->gameObject()->SetActive(false);
}

void LevelThumbnailStack::UpdateDisplay(Game::GameLevelId levelId, bool locked, bool showDesc) {
    Init();
    mShownLevel = levelId;
    for (LevelThumbnailStackItem* item : mItems) {
        // Every item of that level is shown; if none matches, the whole stack is hidden.
        const bool shown = item->m_LevelId == levelId;
        item->gameObject()->SetActive(shown);
        if (shown) item->SetIsLocked(locked);
    }
    if (Engine::GameObject* lock = m_LockedIcon.get()) lock->SetActive(locked);
    if (Engine::Label* hint = m_UnlockDescLabel.get()) {
        hint->gameObject()->SetActive(showDesc && locked);
        // The text is set even while the hint is hidden.
        hint->SetText(Halverd::Localization::Localization::Get("level_lockdesc_" + Game::ToString(levelId)));
    }
}

// Renews only the hint's wording and leaves its visibility as UpdateDisplay set it.
void LevelThumbnailStack::RefreshTexts() {
    if (Engine::Label* hint = m_UnlockDescLabel.get(); hint && mShownLevel != Game::GameLevelId::None)
        hint->SetText(
            Halverd::Localization::Localization::Get("level_lockdesc_" + Game::ToString(mShownLevel)));
}

Engine::Vector2 LevelThumbnailStack::ContainerSize(Engine::Vector2 maxSize, int screenWidth,
                                                   int screenHeight) {
    if (screenHeight <= 0) return maxSize;
    // Gives the full height the screen's aspect: with a maximum of 1600 by 900, a 1024 by 768
    // screen gives 1200 by 900, while 2560 by 1080 would give about 2133 and is capped at 1600.
    const float width = maxSize.y * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return {std::min(width, maxSize.x), maxSize.y};
}

void LevelThumbnailStack::Rescale() {
    Engine::RectTransform* container = m_ScaleContainer.get();
    if (!container) return;
    int w = 0, h = 0;
    Engine::Screen::GetSize(w, h);
    const Engine::Vector2 size = ContainerSize(m_ScaleContainerMaxSize, w, h);
    // The size is written only when it differs, so repeated calls on an unchanged screen do not
    // touch the layout.
    if (container->sizeDelta() != size) container->SetSizeDelta(size);
}

} // namespace Plonkett::UI
