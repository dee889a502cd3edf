// The round's flow under the game controller: the interface canvas above the field with the modal
// blocker, the state machine whose states carry their own panels and animations (waiting, count-down,
// play, unlock reveal, summary, versus point and match over), and the dialogs they open.
#pragma once

namespace Engine {
class GameObject;
}

namespace Plonkett::Game {
class GameLogic;
class TouchTracker;
} // namespace Plonkett::Game

namespace Plonkett::Scenes {

/// Builds the flow and wires it into the round controller.
void BuildRoundFlow(Engine::GameObject* root, Game::GameLogic* logic, Game::TouchTracker* tracker);

} // namespace Plonkett::Scenes
