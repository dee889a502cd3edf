#include "engine/ui/Button.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"

namespace Engine {

void Button::AddHandlerBinding(GameObject* target, std::string handlerName) {
    auto bindings = std::make_shared<std::vector<Binding>>(mBindings ? *mBindings : std::vector<Binding>{});
    bindings->push_back({Ref<GameObject>(target), std::move(handlerName)});
    mBindings = std::move(bindings);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    // A handler may add bindings or destroy this button: the list is held as it was, and an added
    // binding makes a new one.
    if (!mBindings) return;
    const std::shared_ptr<const std::vector<Binding>> bindings = mBindings;
    for (const Binding& b : *bindings)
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
