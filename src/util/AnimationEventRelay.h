// Turns animation events placed in clips into ordinary callbacks (the curtains wait on it).
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include <string>

class AnimationEventRelay : public Engine::Component {
public:
    Engine::Event<> OnAnimationComplete;
    Engine::Event<const std::string&> OnAnimationLabel;

    AnimationEventRelay();
    /// Called by an animation event.
    void TriggerAnimationComplete();
    /// Called by an animation event with a text argument.
    void TriggerAnimationLabel(const std::string& label);

protected:
    void OnDestroy() override;
};
