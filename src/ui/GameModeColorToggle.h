// Tints an image by the game mode chosen in the menu.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameMode.h"

namespace Engine {
class Image;
}

namespace Plonkett::UI {

class GameModeColorToggle : public Engine::Component {
public:
    static constexpr Engine::Color NotSetColor{0, 0, 0, 0};
    /// Its own image when not set.
    Engine::Ref<Engine::Image> m_Image;
    /// A colour left at NotSetColor takes the image's colour when the toggle is created.
    Engine::Color m_SinglePlayerColor = NotSetColor;
    Engine::Color m_LeftRightPlayerColor = NotSetColor;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(Game::GameMode mode);
    Engine::EventToken mToken{};
};

} // namespace Plonkett::UI
