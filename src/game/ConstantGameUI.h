// The running score label: "points | obstacles passed" in single player, "left vs right" in versus, with
// a caption on each side of it saying what each number counts, and the extra lives held beside them in
// single player.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include <cstdint>

namespace Engine {
class Label;
}

namespace Plonkett::Game {

class GameState;

class ConstantGameUI : public Engine::Component {
public:
    GameState* m_GameState = nullptr;
    Engine::Label* m_PointsLabel = nullptr;
    /// Optional: what the left and right numbers count, and the lives held (single player only).
    Engine::Label* m_LeftCaption = nullptr;
    Engine::Label* m_RightCaption = nullptr;
    Engine::Label* m_LivesLabel = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The captions follow the language, the mode and the lives count when any of them changes.
    void Update() override;

private:
    void UpdateLabel();
    void UpdateCaptions();
    Engine::EventToken mPointsToken = 0;
    Engine::EventToken mPassedToken = 0;
    /// What the captions last showed; -1 forces a refresh.
    int64_t mCaptionKey = -1;
};

} // namespace Plonkett::Game
