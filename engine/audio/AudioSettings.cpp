// The audio clock as seen from game code.
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace Engine {

double AudioSettings::dspTime() {
    const AudioSystem* system = Runtime::current() ? AudioSystem::current() : nullptr;
    return system ? system->dspTime() : 0.0;
}

int AudioSettings::outputSampleRate() {
    const AudioSystem* system = Runtime::current() ? AudioSystem::current() : nullptr;
    return system ? system->sampleRate() : 48000;
}

} // namespace Engine
