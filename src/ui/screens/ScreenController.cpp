/*
 * Makes the live menu controller reachable from anywhere and gives its screens shared focus and
 * back handling. Awake registers the controller in sInstance, and OnDestroy takes it out only if
 * no newer one has replaced it. Without a controller, CurrentScreenName is empty.
 */
#include "ui/screens/ScreenController.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Plonkett::Screens {

namespace {
Engine::Ref<ScreenController> sInstance;
} // namespace

ScreenController* ScreenController::Instance() {
    return sInstance.get();
}

std::string ScreenController::CurrentScreenName() {
    ScreenController* c = Instance();
    if (!c) return {};
    if (ScreenAbstract* s = c->CurrentScreen()) return ToString(s->ScreenType());
    return {};
}

void ScreenController::Awake() {
    sInstance = this;
    ScreenControllerAbstract::Awake();
}

void ScreenController::OnDestroy() {
    if (sInstance.get() == this) sInstance.Reset();
}

void ScreenAbstract::TransitionIn(Screens::ScreenType prevType, std::function<void()> completeCallback) {
    // The transition ends later, so the callback holds a Ref: if the screen has gone by then,
    // focus is skipped but completeCallback still runs.
    Engine::Ref<ScreenAbstract> self(this);
    Base::TransitionIn(prevType, [self, completeCallback = std::move(completeCallback)] {
        if (ScreenAbstract* screen = self.get())
            if (Engine::Selectable* focus = screen->m_InitialFocus.get();
                focus && focus->isActiveAndEnabled())
                focus->Select();
        if (completeCallback) completeCallback();
    });
}

void ScreenAbstract::Evt_BackButtonClick() {
    if (ScreenController* c = Controller()) c->GoBack();
}

bool ScreenAbstract::BackKeyPressed() const {
    return AcceptingInput() && Engine::Input::backKeyDown();
}

} // namespace Plonkett::Screens
