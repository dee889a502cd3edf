// Keeps the single-player round's numbers under OpenRound's key while it is played, and writes them to
// disk every few seconds and at a loss of focus, so that a round ended by the window closing or the game
// being killed still counts at the next start. It settles an earlier run's round when the round starts.
#pragma once
#include "engine/scene/Component.h"
#include "game/OpenRound.h"

namespace Plonkett::Game {

class GameLogic;

class OpenRoundKeeper : public Engine::Component {
public:
    /// Real seconds between two writes of a changing round to disk.
    static constexpr float SAVE_SECONDS = 5.0f;

    GameLogic* m_GameLogic = nullptr;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    OpenRound::Numbers mKept;
    bool mKeeping = false;
    bool mUnsaved = false;
    double mLastSave = 0.0;
};

} // namespace Plonkett::Game
