/*
 * Passes the two named animation events on to subscribers, the label event with its text. An event
 * without subscribers does nothing, and OnDestroy drops all subscriptions so that no callback
 * stays attached past the component's end.
 */
#include "util/AnimationEventRelay.h"

AnimationEventRelay::AnimationEventRelay() {
    RegisterHandler("TriggerAnimationComplete", [this] { TriggerAnimationComplete(); });
    RegisterHandler("TriggerAnimationLabel",
                    [this](const Engine::MessageArg& a) { TriggerAnimationLabel(a.text()); });
}

void AnimationEventRelay::TriggerAnimationComplete() {
    if (!OnAnimationComplete.Empty()) OnAnimationComplete.Invoke();
}

void AnimationEventRelay::TriggerAnimationLabel(const std::string& label) {
    if (!OnAnimationLabel.Empty()) OnAnimationLabel.Invoke(label);
}

void AnimationEventRelay::OnDestroy() {
    OnAnimationComplete.Clear();
    OnAnimationLabel.Clear();
}
