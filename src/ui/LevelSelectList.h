// The list of levels on the level select screen: collects its items once, selects one at a time and
// reports the selected level. With a snapping scroller beside it, a selection glides to its item and
// the item the player drags to the centre becomes the selection.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameLevelId.h"
#include <vector>

namespace Corvane::UI::Utils {
class UIUtil_CentreOnChild;
}

namespace Plonkett::UI {

class LevelSelectListItem;

class LevelSelectList : public Engine::Component {
public:
    /// Optional carousel whose content holds the items.
    Engine::Ref<Corvane::UI::Utils::UIUtil_CentreOnChild> m_Scroller;

    /// Raised with the selected level (None when the selection is empty) on every selection.
    Engine::Event<Game::GameLevelId> OnSelection;

    /// Makes the item the selection (null empties it) and raises OnSelection.
    void SelectItem(LevelSelectListItem* item);
    /// Selects the first item of that level and centres it at once; nothing when none has it.
    void SelectById(Game::GameLevelId levelId);
    void UpdateDisplay();
    /// The selected item's level, None when nothing is selected.
    Game::GameLevelId LevelId() const;
    LevelSelectListItem* SelectedItem() const { return mSelectedItem.get(); }
    const std::vector<LevelSelectListItem*>& Items();

    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Init();
    void Select(LevelSelectListItem* item, bool glide);
    void OnScrollerCurrent(Engine::GameObject* go);

    std::vector<LevelSelectListItem*> mListItems;
    Engine::Ref<LevelSelectListItem> mSelectedItem;
    bool mInited = false;
    bool mFollowingScroller = false;
    Engine::EventToken mScrollerToken{};
};

} // namespace Plonkett::UI
