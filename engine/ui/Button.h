// A clickable element: a click is a left press and release over the same button (or Enter/Space while
// it is selected), while it is interactable. Listeners are code callbacks or named handlers on an object.
#pragma once
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Raised on every click.
    Event<> onClick;
    /// Calls the named handler on the components of `target` on every click (scene bindings such as
    /// "Evt_MenuBtnClick"); the target may be destroyed before, then the binding does nothing.
    void AddHandlerBinding(GameObject* target, std::string handlerName);

    /// Clicks the button as a tap or a submit would; nothing while it is off or not interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    struct Binding {
        Ref<GameObject> target;
        std::string handler;
    };
    std::shared_ptr<const std::vector<Binding>> mBindings;
};

} // namespace Engine
