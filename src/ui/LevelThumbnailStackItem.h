// One level's large thumbnail; its animator shows it "Locked" or "Unlocked".
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameLevelId.h"

namespace Engine {
class Animator;
}

namespace Plonkett::UI {

class LevelThumbnailStackItem : public Engine::Component {
public:
    static constexpr const char* LOCKED_STATE = "Locked";
    static constexpr const char* UNLOCKED_STATE = "Unlocked";

    Game::GameLevelId m_LevelId = Game::GameLevelId::Original;
    /// Its own animator when not set.
    Engine::Ref<Engine::Animator> m_Animator;

    bool IsLocked() const { return mIsLocked; }
    /// Stores the flag and, while the item is shown, plays the matching state.
    void SetIsLocked(bool locked);

    void OnEnable() override;

private:
    bool mIsLocked = false;
};

} // namespace Plonkett::UI
