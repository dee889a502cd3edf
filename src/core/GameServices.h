// The process-wide services that every scene of the game stands on: the audio rig, the localization
// manager, the pause/focus relay, the input manager, AppLogic with RemoteConfig and Settings, and the
// loading overlay. The initialisation scene's tasks call these; a scene started directly (tests, the
// bot, --scene) runs the same calls when it wakes. Each creates only what is missing.
#pragma once

namespace Plonkett::Core {

class GameServices {
public:
    static void CreateAudioRig();
    /// The stored "lang:culture", else the first preferred system culture with a table, else English.
    static void CreateLocalization();
    static void CreatePersistenceRelay();
    static void CreateInputManager();
    /// AppLogic, RemoteConfig (fetching in the background) and Settings on the rig's mixer.
    static void CreateAppServices();
    static void CreateLoadingOverlay();
    /// All of the above, in that order.
    static void EnsureAll();
};

} // namespace Plonkett::Core
