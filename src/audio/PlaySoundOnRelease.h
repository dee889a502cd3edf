// For buttons: when a pointer pressed on this object is released, plays the forward button click.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

class PlaySoundOnRelease : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
public:
    /// Taking the press makes this object the one the release is reported to.
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
};
