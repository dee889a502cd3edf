/*
 * Keeps an image's colour in step with the current game mode. Awake settles the image and both
 * colours, OnEnable applies the current mode and subscribes to changes, and OnDisable
 * unsubscribes.
 */
#include "ui/GameModeColorToggle.h"
#include "engine/ui/Image.h"
#include "persistence/AppLogic.h"
#include <cmath>

namespace Plonkett::UI {

namespace {

bool IsNotSet(Engine::Color c) {
    // One step of an 8-bit channel; all four channels must be this close, so black with alpha 0.5
    // counts as set.
    constexpr float TOLERANCE = 1.0f / 255.0f;
    const Engine::Color n = GameModeColorToggle::NotSetColor;
    return std::fabs(c.r - n.r) < TOLERANCE && std::fabs(c.g - n.g) < TOLERANCE &&
           std::fabs(c.b - n.b) < TOLERANCE && std::fabs(c.a - n.a) < TOLERANCE;
}

} // namespace

void GameModeColorToggle::Awake() {
    if (!m_Image) m_Image = GetComponent<Engine::Image>();
    if (!m_Image) return;
    // The image's colour has to be read here, before the first Apply overwrites it with a tint.
    if (IsNotSet(m_SinglePlayerColor)) m_SinglePlayerColor = m_Image->color();
    if (IsNotSet(m_LeftRightPlayerColor)) m_LeftRightPlayerColor = m_Image->color();
}

void GameModeColorToggle::OnEnable() {
    AppLogic* app = AppLogic::Instance();
    if (!app) return;
    Apply(app->CurrentGameMode());
    Engine::Ref<GameModeColorToggle> self(this);
    mToken = app->GameModeChanged += [self](Game::GameMode mode) {
        if (self) self->Apply(mode);
    };
}

void GameModeColorToggle::OnDisable() {
    // The instance is looked up again because there may be none by now, and then there is nothing
    // to unsubscribe from.
    if (AppLogic* app = AppLogic::Instance()) app->GameModeChanged -= mToken;
}

void GameModeColorToggle::Apply(Game::GameMode mode) {
    if (Engine::Image* image = m_Image.get())
        image->SetColor(mode == Game::GameMode::LeftVsRight ? m_LeftRightPlayerColor : m_SinglePlayerColor);
}

} // namespace Plonkett::UI
