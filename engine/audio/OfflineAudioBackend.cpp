// The backend without a device: nothing pulls on its own; the audio system renders into memory.
#include "engine/audio/AudioBackend.h"

namespace Engine {

namespace {
class OfflineAudioBackend final : public AudioBackend {
public:
    bool Open(int& sampleRate, int /*bufferFrames*/, std::string& /*error*/) override {
        if (sampleRate <= 0) sampleRate = 48000;
        return true;
    }
    void Start(MixerCore& /*core*/) override {}
    void Close() override {}
    bool realtime() const override { return false; }
};
} // namespace

std::unique_ptr<AudioBackend> CreateOfflineAudioBackend() {
    return std::make_unique<OfflineAudioBackend>();
}

} // namespace Engine
