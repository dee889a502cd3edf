// Relay of the application's pause and focus notifications to plain objects (persistent models and
// stores) that are not components. One relay lives on a hidden object that survives scene loads.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::Persistence {

class PersistentDataHelper : public Engine::Component {
public:
    /// The live relay, created on an object "PersistentDataHelper" kept across scene loads when there
    /// is none (also after the previous one was destroyed). Null when there is no runtime yet.
    static PersistentDataHelper* Instance();

    /// Raised with the same bool as the engine's notification: paused (true) or resumed (false).
    Engine::Event<bool> OnApplicationPauseEvent;
    /// Raised with the same bool as the engine's notification: focus gained (true) or lost (false).
    Engine::Event<bool> OnApplicationFocusEvent;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override { OnApplicationPauseEvent.Invoke(paused); }
    void OnApplicationFocus(bool hasFocus) override { OnApplicationFocusEvent.Invoke(hasFocus); }

private:
    static Engine::Ref<PersistentDataHelper> sInstance;
};

} // namespace Corvane::Persistence
