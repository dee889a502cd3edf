// The running score label: "points | obstacles passed" in single player, "left vs right" in versus.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Plonkett::Game {

class GameState;

class ConstantGameUI : public Engine::Component {
public:
    GameState* m_GameState = nullptr;
    Engine::Label* m_PointsLabel = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateLabel();
    Engine::EventToken mPointsToken = 0;
    Engine::EventToken mPassedToken = 0;
};

} // namespace Plonkett::Game
