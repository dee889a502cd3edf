// Audio banks: any text gives a bank, or nothing, with faults logged; the events it makes are
// destroyed with the bank.
#include "audio/AudioBankReader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {
struct World {
    Engine::Runtime runtime{Engine::Runtime::Config{1.0f / 60.0f, 1u, true}};
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("Fuzz");
    World() {
        Engine::Log::SetEcho(false);
        mixer->AddGroup("SFX");
        mixer->AddGroup("Music");
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    auto bank = Halverd::AudioSystem::AudioBankReader::Read(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", world.mixer.get());
    bank.reset();
    world.runtime.Step(); // deferred destroys
    return 0;
}
