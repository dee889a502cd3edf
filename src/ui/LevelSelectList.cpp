/*
 * Keeps one selected item in step across item art, an optional scroller and listeners. Clicks,
 * lookups by id and scroller changes all end in Select, which marks the items, moves the scroller
 * if needed and raises OnSelection. Init gathers the items once and is called by the entry points
 * that need them, so they work before Awake has run.
 */
#include "ui/LevelSelectList.h"
#include "audio/AudioIds.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/LevelSelectListItem.h"
#include "ui/UIUtil_CentreOnChild.h"

namespace Plonkett::UI {

// The flag keeps a second call from adding items and click handlers twice. Items whose own flag is
// off at the first call stay out of the list for good.
void LevelSelectList::Init() {
    if (mInited) return;
    mInited = true;
    // Hierarchy flags may still be settling when this runs during activation: go by the items' own flags.
    for (LevelSelectListItem* item : gameObject()->GetComponentsInChildren<LevelSelectListItem>(true))
        if (item->gameObject()->activeSelf()) mListItems.push_back(item);
    for (LevelSelectListItem* item : mListItems) {
        Engine::Button* button = item->ItemButton();
        if (!button) continue;
        // The handler holds Refs and tests both before use, as the button may be clicked when the
        // list or item is gone.
        Engine::Ref<LevelSelectList> self(this);
        Engine::Ref<LevelSelectListItem> target(item);
        button->onClick += [self, target] {
            AudioIds::Play2D(AudioIds::ButtonClick);
            if (self && target) self->SelectItem(target.get());
        };
    }
    if (auto* scroller = m_Scroller.get()) {
        Engine::Ref<LevelSelectList> self(this);
        mScrollerToken = scroller->OnCurrentObjectChange += [self](Engine::GameObject* go) {
            if (self) self->OnScrollerCurrent(go);
        };
    }
}

const std::vector<LevelSelectListItem*>& LevelSelectList::Items() {
    Init();
    return mListItems;
}

void LevelSelectList::OnEnable() {
    Init();
    // An earlier selection that still exists survives disabling and enabling; only an empty one
    // falls back to the first item.
    if (!mSelectedItem && !mListItems.empty()) mSelectedItem = mListItems.front();
    Select(mSelectedItem.get(), false);
}

void LevelSelectList::OnDestroy() {
    if (auto* scroller = m_Scroller.get()) scroller->OnCurrentObjectChange -= mScrollerToken;
    OnSelection.Clear();
}

void LevelSelectList::SelectItem(LevelSelectListItem* item) {
    Select(item, true);
}

// A null item unmarks every item, leaves the scroller alone and raises OnSelection with None.
void LevelSelectList::Select(LevelSelectListItem* item, bool glide) {
    Init();
    mSelectedItem = item;
    for (LevelSelectListItem* each : mListItems)
        each->SetIsSelected(each == item);
    auto* scroller = m_Scroller.get();
    // The scroller is not moved when it already rests on the item or when it caused this selection
    // itself.
    if (item && scroller && !mFollowingScroller && scroller->CurrentObject() != item->gameObject()) {
        if (glide && scroller->isActiveAndEnabled())
            scroller->ScrollToChild(item->gameObject());
        else
            scroller->SnapToChild(item->gameObject());
    }
    // Raised even when the same item is selected again, so listeners must cope with repeats.
    OnSelection.Invoke(LevelId());
}

void LevelSelectList::SelectById(Game::GameLevelId levelId) {
    Init();
    for (LevelSelectListItem* item : mListItems)
        if (item->m_LevelId == levelId) {
            Select(item, false);
            return;
        }
}

void LevelSelectList::OnScrollerCurrent(Engine::GameObject* go) {
    if (!go) return;
    auto* item = go->GetComponent<LevelSelectListItem>();
    if (!item || item == mSelectedItem.get()) return;
    // While this is set, Select leaves the scroller alone, so a drag by the player is not answered
    // with a scroll.
    mFollowingScroller = true;
    SelectItem(item);
    mFollowingScroller = false;
}

void LevelSelectList::UpdateDisplay() {
    Init();
    for (LevelSelectListItem* item : mListItems)
        item->UpdateDisplay();
}

Game::GameLevelId LevelSelectList::LevelId() const {
    const LevelSelectListItem* item = mSelectedItem.get();
    return item ? item->m_LevelId : Game::GameLevelId::None;
}

} // namespace Plonkett::UI
