// Builders for the pieces obstacles are made of: bumpers, spinning bars, break-out blocks, the
// extra-life obstacle, and the animation graphs whose exit clips end in the events the pieces expect.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include <memory>
#include <vector>

namespace Halverd::AudioSystem {
class AudioEvent;
}

namespace Engine {
class Animator;
class AnimatorController;
class GameObject;
} // namespace Engine

namespace Plonkett::Game {
class GameObstacleGroup;
namespace Obstacles {
class GameObstacleAbstract;
namespace Utils {
class BreakOutCollider;
}
} // namespace Obstacles
} // namespace Plonkett::Game

namespace Plonkett::Scenes {

/// A child node of `parent` at a local position, turned by `degrees` about z.
Engine::GameObject* MakeNode(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                             float degrees = 0.0f);
/// Adds an animator playing `controller` to `g`.
Engine::Animator* Animate(Engine::GameObject* g, std::shared_ptr<Engine::AnimatorController> controller);
/// The event of that name in the obstacle bank, or null when the bank is not loaded.
Halverd::AudioSystem::AudioEvent* BankSound(const char* name);
/// IdleOut (hidden, default), IdleIn, TransitionIn (pop), TransitionOut (shrink, Evt_AnimOutComplete).
std::shared_ptr<Engine::AnimatorController> PieceAnimations();
/// A group node under `parent` listed at the given difficulty levels.
Game::GameObstacleGroup* MakeGroup(Engine::GameObject* parent, const char* name, std::vector<int> levels);
/// A composite obstacle node (GenericSubObjectObstacle) under `parent`.
Engine::GameObject* MakeComposite(Engine::GameObject* parent, const char* name, int lifeSeconds = -1);
/// Sets the life in moving seconds of the obstacle on `obstacle` (a composite or a break-out wall); returns
/// it.
Engine::GameObject* WithLife(Engine::GameObject* obstacle, int seconds);
/// A round bumper piece with its sounds from the obstacle bank; `boost` > 0 adds a speed-boost surface.
Engine::GameObject* MakeBumper(Engine::GameObject* parent, const char* name, Engine::Vector2 at, float radius,
                               Engine::Color color, float boost = 0.0f);
/// A bar piece spinning about its centre while the round animates.
Engine::GameObject* MakeSpinner(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                                Engine::Vector2 size, float degreesPerSecond, Engine::Color color);
/// A break-out block; `kinematic` for blocks that scroll on a track.
Game::Obstacles::Utils::BreakOutCollider* MakeBlock(Engine::GameObject* parent, const char* name,
                                                    Engine::Vector2 at, Engine::Vector2 size, bool breakable,
                                                    bool kinematic);
/// The extra-life obstacle: a composite holding the pick-up, switched off until the sequencer shows it.
Game::Obstacles::GameObstacleAbstract* MakeExtraLifeObstacle(Engine::GameObject* parent);

} // namespace Plonkett::Scenes
