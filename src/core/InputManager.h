// Routes the frame's input to registered receivers, highest priority first. Every receiver of the
// highest priority present is served; lower priorities only while nobody above consumed the input or
// blocks. Receivers register when enabled and deregister when disabled.
#pragma once
#include "core/IInputReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <vector>

namespace Corvane::Utils::Input {

struct InputManagerRegistration {
    IInputReceiver* Receiver = nullptr;
    int Priority = InputReceiverPriority::Default;
    bool Blocking = true;
};

class InputManager : public Engine::Component {
public:
    /// The live manager; null until one is created.
    static InputManager* Instance() { return sInstance.get(); }

    /// Adds the receiver, or updates its priority and blocking flag; nothing without a manager.
    static void Register(IInputReceiver* receiver, int priority, bool blocking);
    /// Removes the receiver's entry; nothing without a manager or entry.
    static void Deregister(IInputReceiver* receiver);

    /// Number of registered receivers (for tests and diagnostics).
    size_t RegistrationCount() const { return mRegistrations.size(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static Engine::Ref<InputManager> sInstance;
    std::vector<InputManagerRegistration> mRegistrations;
    bool mRegistrationsDirty = false;
    bool mDuplicate = false;
    /// The receiver's entry, or the end; the list is a handful of screens and panels long.
    std::vector<InputManagerRegistration>::iterator Find(IInputReceiver* receiver);
};

} // namespace Corvane::Utils::Input
