// Creates the process-wide application objects (AppLogic, RemoteConfig, Settings), each on its own
// object kept across scene loads. The boot sequence and the round controller's start call it; a second
// call finds the live instances and creates nothing.
#pragma once
#include <memory>

namespace Engine {
class AudioMixer;
}

namespace Plonkett {

class AppServices {
public:
    /// Creates whichever of the three is missing. `mixer` is the mixer Settings drives (may be null:
    /// the volumes are then kept and stored but drive nothing); it replaces the mixer of a live Settings
    /// only when that one has none.
    static void EnsureCreated(std::shared_ptr<Engine::AudioMixer> mixer = nullptr);
};

} // namespace Plonkett
