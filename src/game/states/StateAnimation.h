// Playing a state's own one-shot animation whose end event moves the flow on. A state built without
// that animation (a bare test scene) moves on at once instead, so the flow never stalls.
#pragma once
#include <functional>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Plonkett::Game {

/// Plays `stateName` on the animator of `owner`; calls `finished` now when there is no such state.
void PlayOrFinish(Engine::GameObject* owner, std::string_view stateName,
                  const std::function<void()>& finished);

} // namespace Plonkett::Game
