// Mixer descriptions: any text gives a mixer or nothing, with the fault logged.
#include "audio/AudioMixerReader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetEcho(false), true);
    (void)quiet;
    Halverd::AudioSystem::AudioMixerReader::Read(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 "fuzz.json");
    return 0;
}
