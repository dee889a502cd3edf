/*
 * Switches two lists of objects on and off by game mode. Enabling applies the current mode first
 * and then subscribes to changes, so objects are right before any event arrives; disabling
 * unsubscribes.
 */
#include "ui/GameModeVisibilityToggle.h"
#include "engine/scene/GameObject.h"
#include "persistence/AppLogic.h"

namespace Plonkett::UI {

void GameModeVisibilityToggle::OnEnable() {
    AppLogic* app = AppLogic::Instance();
    // Without an AppLogic the objects keep their present state and no handler is added until the
    // next enable.
    if (!app) return;
    Apply(app->CurrentGameMode());
    Engine::Ref<GameModeVisibilityToggle> self(this);
    mToken = app->GameModeChanged += [self](Game::GameMode mode) {
        if (self) self->Apply(mode);
    };
}

void GameModeVisibilityToggle::OnDisable() {
    if (AppLogic* app = AppLogic::Instance()) app->GameModeChanged -= mToken;
}

void GameModeVisibilityToggle::Apply(Game::GameMode mode) {
    // Every mode other than LeftVsRight is treated as single-player.
    const bool versus = mode == Game::GameMode::LeftVsRight;
    auto show = [](const std::vector<Engine::Ref<Engine::GameObject>>& items, bool active) {
        for (const auto& item : items)
            if (Engine::GameObject* g = item.get()) g->SetActive(active);
    };
    show(versus ? m_SinglePlayerItems : m_LeftVsRightPlayerItems, false);
    show(versus ? m_LeftVsRightPlayerItems : m_SinglePlayerItems, true);
}

} // namespace Plonkett::UI
