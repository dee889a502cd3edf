// The large thumbnail of the selected level: one item per level of which only the selected one is
// shown, a lock mark and the unlock hint for a locked level, and a container that narrows with screens
// narrower than its own aspect.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameLevelId.h"
#include "ui/ILocalizedRefresh.h"
#include <vector>

namespace Engine {
class GameObject;
class Label;
class RectTransform;
} // namespace Engine

namespace Plonkett::UI {

class LevelThumbnailStackItem;

class LevelThumbnailStack : public Engine::Component, public ILocalizedRefresh {
public:
    Engine::Ref<Engine::Label> m_UnlockDescLabel;
    Engine::Ref<Engine::GameObject> m_LockedIcon;
    Engine::Ref<Engine::RectTransform> m_ScaleContainer;
    Engine::Vector2 m_ScaleContainerMaxSize{1280.0f, 720.0f};

    /// Shows only the item of `levelId`, marked locked or not; the hint "level_lockdesc_<level>" shows
    /// when `showDesc` and `locked`.
    void UpdateDisplay(Game::GameLevelId levelId, bool locked, bool showDesc = true);
    /// The container size for a screen of this many pixels: (min(max.y * w / h, max.x), max.y).
    static Engine::Vector2 ContainerSize(Engine::Vector2 maxSize, int screenWidth, int screenHeight);

    void OnEnable() override { Rescale(); }
    void Update() override { Rescale(); }
    void RefreshTexts() override;

private:
    void Init();
    void Rescale();

    std::vector<LevelThumbnailStackItem*> mItems;
    bool mInited = false;
    Game::GameLevelId mShownLevel = Game::GameLevelId::None;
};

} // namespace Plonkett::UI
