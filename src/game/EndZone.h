// The goal trigger behind a paddle: reports every puck that enters it.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Plonkett::Game {

class Puck;

class EndZone : public Engine::Component {
public:
    Engine::Event<Puck*> OnPuckEnter;

    void OnTriggerEnter2D(Engine::Collider2D* other) override;

protected:
    void OnDestroy() override { OnPuckEnter.Clear(); }
};

} // namespace Plonkett::Game
