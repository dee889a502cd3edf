// The single-player summary state with its two cards: the continue offer and the score tally.
#pragma once

namespace Engine {
class GameObject;
}

namespace Plonkett::UI {
class AnimatedModalBlocker;
}
namespace Plonkett::UI::Overlays {
class EarnLivesOverlay;
class HighScoresOverlay;
} // namespace Plonkett::UI::Overlays

namespace Plonkett::Game {
class State_GameSummary;
class TouchTracker;
} // namespace Plonkett::Game

namespace Corvane::Utils::BasicFSM {
class BasicFSMState;
}

namespace Plonkett::Scenes {

struct SummaryLinks {
    Game::TouchTracker* tracker = nullptr;
    UI::AnimatedModalBlocker* blocker = nullptr;
    UI::Overlays::EarnLivesOverlay* earnLives = nullptr;
    UI::Overlays::HighScoresOverlay* highScores = nullptr;
    /// Where a continue or a restart goes (a waiting state that resets the round).
    Corvane::Utils::BasicFSM::BasicFSMState* restartState = nullptr;
    /// Sorting layer the fireworks draw on.
    int effectsLayer = 0;
};

Game::State_GameSummary* BuildSummaryState(Engine::GameObject* machine, const SummaryLinks& links);

} // namespace Plonkett::Scenes
