// One level of the level select list: its localized name, a lock mark while the level is locked, and
// the art that marks it as the selected one.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameLevelId.h"
#include "ui/ILocalizedRefresh.h"

namespace Engine {
class Button;
class GameObject;
class Label;
} // namespace Engine

namespace Plonkett::UI {

class LevelSelectListItem : public Engine::Component, public ILocalizedRefresh {
public:
    Engine::Ref<Engine::Label> m_Label;
    Engine::Ref<Engine::GameObject> m_LockedIcon;
    Engine::Ref<Engine::GameObject> m_SelectedArt;
    /// Shown while the level is open but has no scene yet (optional).
    Engine::Ref<Engine::GameObject> m_ComingSoonTag;
    Game::GameLevelId m_LevelId = Game::GameLevelId::Original;

    bool IsSelected() const { return mIsSelected; }
    /// Shows the selected art exactly when selected.
    void SetIsSelected(bool selected);
    /// The item's own button, found on first use; null when it has none.
    Engine::Button* ItemButton();
    /// Name from "level_name_<level>"; the lock mark hidden only for a known, unlocked level.
    void UpdateDisplay();

    void OnEnable() override { UpdateDisplay(); }
    void RefreshTexts() override { UpdateDisplay(); }

private:
    Engine::Ref<Engine::Button> mButton;
    bool mButtonLooked = false;
    bool mIsSelected = false;
};

} // namespace Plonkett::UI
