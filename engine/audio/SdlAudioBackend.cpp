// The SDL audio device: float stereo at the asked rate (SDL may pick another rate; the core follows).
// The callback only renders the core; opening failures are reported to the caller, never thrown.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerCore.h"
#include <SDL.h>
#include <atomic>

namespace Engine {

namespace {

// Opens an SDL output device and lets its callback pull frames from a MixerCore. Open acquires the
// audio subsystem, the device and an event watch in that order, Start hands over the core and
// unpauses, and Close undoes it all. The audio callback and the event watch may run on other
// threads than the caller, so the core pointer and the failure flag are atomics.
class SdlAudioBackend final : public AudioBackend {
public:
    ~SdlAudioBackend() override { Close(); }

    bool Open(int& sampleRate, int bufferFrames, std::string& error) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        mSubsystem = true;
        SDL_AudioSpec want{};
        want.freq = sampleRate > 0 ? sampleRate : 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(bufferFrames > 0 ? bufferFrames : 512);
        want.callback = &SdlAudioBackend::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the frequency may differ from the request; SDL converts the format and channel
        // count itself, so Callback can rely on interleaved float stereo.
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (mDevice == 0) {
            error = SDL_GetError();
            Close();
            return false;
        }
        sampleRate = have.freq;
        SDL_AddEventWatch(&SdlAudioBackend::WatchEvents, this);
        mWatching = true;
        return true;
    }

    void Start(MixerCore& core) override {
        // SDL opens a device paused, so storing the core before unpausing means that the first
        // running callback already finds it.
        mCore.store(&core, std::memory_order_release);
        if (mDevice) SDL_PauseAudioDevice(mDevice, 0);
    }

    void Close() override {
        // Each step is guarded by its own flag or handle, so Close works after a partly failed
        // Open and when called twice. The device must close before the core is cleared and the
        // subsystem quits.
        if (mWatching) {
            SDL_DelEventWatch(&SdlAudioBackend::WatchEvents, this);
            mWatching = false;
        }
        if (mDevice) {
            SDL_CloseAudioDevice(mDevice); // waits for a running callback
            mDevice = 0;
        }
        mCore.store(nullptr, std::memory_order_release);
        if (mSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            mSubsystem = false;
        }
    }

    bool realtime() const override { return true; }
    bool failed() const override { return mFailed.load(std::memory_order_acquire); }

private:
    // Device removal arrives as an event; a watch sees it whether or not anyone polls the queue.
    static int WatchEvents(void* userdata, SDL_Event* event) {
        auto* self = static_cast<SdlAudioBackend*>(userdata);
        if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture &&
            event->adevice.which == self->mDevice)
            self->mFailed.store(true, std::memory_order_release);
        return 1;
    }

    static void Callback(void* userdata, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioBackend*>(userdata);
        MixerCore* core = self->mCore.load(std::memory_order_acquire);
        // A stereo float frame takes 8 bytes, so a length of 4096 bytes is 512 frames.
        const int frames = length / static_cast<int>(2 * sizeof(float));
        if (!core) {
            SDL_memset(stream, 0, static_cast<size_t>(length));
            return;
        }
        core->Render(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID mDevice = 0;
    bool mSubsystem = false;
    bool mWatching = false;
    std::atomic<bool> mFailed{false};
    std::atomic<MixerCore*> mCore{nullptr};
};

} // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend() {
    return std::make_unique<SdlAudioBackend>();
}

} // namespace Engine
