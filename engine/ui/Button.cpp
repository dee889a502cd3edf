#include "engine/ui/Button.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"

namespace Engine {

void Button::AddHandlerBinding(GameObject* target, std::string handlerName) {
    mBindings.push_back({Ref<GameObject>(target), std::move(handlerName)});
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    // Copy: a handler may add bindings or destroy this button.
    auto bindings = mBindings;
    for (auto& b : bindings)
        if (GameObject* g = b.target.get()) g->SendMessage(b.handler);
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

} // namespace Engine
