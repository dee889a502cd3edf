// Where the mixed sound goes. A backend is chosen on purpose: the SDL device for play, the offline one
// for tests and headless runs (it renders into memory when the frame loop asks).
#pragma once
#include <memory>
#include <string>

namespace Engine {

class MixerCore;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Opens the output; on success `sampleRate` holds the rate it runs at. False (with `error` set)
    /// when there is no usable output.
    virtual bool Open(int& sampleRate, int bufferFrames, std::string& error) = 0;
    /// Starts pulling from the core (which must outlive Close).
    virtual void Start(MixerCore& core) = 0;
    /// Stops the output; no callback runs after it returns.
    virtual void Close() = 0;
    /// True when a device thread drives the clock; false when the frame loop does.
    virtual bool realtime() const = 0;
    /// True once the device is gone (unplugged, lost); any thread may set it, the main thread reads it.
    virtual bool failed() const { return false; }
};

/// The SDL audio device (float stereo).
std::unique_ptr<AudioBackend> CreateSdlAudioBackend();
/// No device: opens at the asked rate; the audio system renders in step with the frame loop.
std::unique_ptr<AudioBackend> CreateOfflineAudioBackend();

} // namespace Engine
