// A trigger that moves the puck entering it to one of its destinations, at the same offset (or at the
// destination itself), keeping its speed and optionally taking the destination's up direction. An exit
// whose landing spot is blocked by a solid body (wall, paddle, piece, another puck) or lies in an end zone
// is passed over for the next one; when every exit is blocked the puck flies on through unmoved.
#pragma once
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "game/obstacles/ObstacleSound.h"
#include <vector>

namespace Plonkett::Game {
class Puck;
}

namespace Plonkett::Game::Obstacles::Utils {

class TeleporterCollider : public Engine::Component {
public:
    /// Extra lock on top of the delay, so arriving inside another teleporter does not send it on.
    static constexpr float TELEPORT_LOCK = 0.7f;

    /// Possible exits; set in the scene; not owned.
    std::vector<Engine::GameObject*> Destinations;
    bool m_MatchDestinationDirection = false;
    bool m_SnapToDestination = false;
    /// Seconds the puck waits at the destination before moving again.
    float m_TeleportDelay = 0.0f;
    /// Optional; played on every teleport. Not owned.
    ObstacleAudioEvent* m_TeleportSound = nullptr;

    /// Where a puck at this world position would land at destination i.
    Engine::Vector3 LandingPoint(Engine::Vector3 puckPosition, size_t i) const;
    /// Sends the puck through (the trigger's rule); false when it was ignored or every exit was blocked.
    bool Teleport(Puck* puck);

protected:
    void Awake() override { LoadSounds({m_TeleportSound}); }
    void OnDestroy() override { UnloadSounds({m_TeleportSound}); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    static bool Blocked(Puck& puck, Engine::Vector3 at);
};

} // namespace Plonkett::Game::Obstacles::Utils
