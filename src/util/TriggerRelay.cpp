/*
 * Hands each trigger notification to the target's components in list order, and does nothing
 * without a target. The size is read again on every pass, so components a handler adds at the end
 * get the same notification.
 */
#include "util/TriggerRelay.h"

template <typename F> void TriggerRelay::Forward(F&& call) {
    Engine::GameObject* target = m_Target.get();
    if (!target) return;
    const auto& components = target->components();
    for (size_t i = 0; i < components.size(); ++i)
        call(components[i].get());
}

void TriggerRelay::OnTriggerEnter2D(Engine::Collider2D* other) {
    Forward([other](Engine::Component* c) { c->OnTriggerEnter2D(other); });
}

void TriggerRelay::OnTriggerStay2D(Engine::Collider2D* other) {
    Forward([other](Engine::Component* c) { c->OnTriggerStay2D(other); });
}

void TriggerRelay::OnTriggerExit2D(Engine::Collider2D* other) {
    Forward([other](Engine::Component* c) { c->OnTriggerExit2D(other); });
}
