// Forwards the 2D trigger notifications of this object's trigger to every component of a target object,
// as if the collider had touched a trigger of the target itself.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class TriggerRelay : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> m_Target;

    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    template <typename F> void Forward(F&& call);
};
