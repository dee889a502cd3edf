// Shows one set of objects in single-player mode and another in left-versus-right mode.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameMode.h"
#include <vector>

namespace Plonkett::UI {

class GameModeVisibilityToggle : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_SinglePlayerItems;
    std::vector<Engine::Ref<Engine::GameObject>> m_LeftVsRightPlayerItems;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Hides the other mode's objects first, so an object in both lists ends up shown.
    void Apply(Game::GameMode mode);
    Engine::EventToken mToken{};
};

} // namespace Plonkett::UI
