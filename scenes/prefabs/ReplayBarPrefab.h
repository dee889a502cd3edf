// The replay bar over the game scene while a replay plays (see Replay::ReplayBar).
#pragma once

namespace Engine {
class GameObject;
}

namespace Plonkett::Scenes {

/// Builds the bar's canvas, above every other canvas of the game scene, under `parent`.
void BuildReplayBar(Engine::GameObject* parent);

} // namespace Plonkett::Scenes
