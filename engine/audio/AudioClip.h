// Sound data: interleaved float PCM with its channel count and sample rate. Clips are shared
// (std::shared_ptr) between sources, banks and the mixer; the mixer keeps a playing clip alive itself.
// A clip may be made before its samples: its length is known at once and the samples are produced on
// the first read, so that sounds nobody hears are never synthesized.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    /// A clip holding the given interleaved samples (frames × channels values).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    /// Makes the samples of a clip of `frames` frames: frames × channels interleaved values.
    using Producer = std::function<std::vector<float>()>;
    /// A clip of exactly `frames` frames (1 or 2 channels) whose samples `produce` makes on the first read
    /// of data(), once, on whichever thread reads first. A result of another size is cut or padded with
    /// silence, so the length stays what was promised.
    static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int64_t frames, int channels,
                                                     int frequency, Producer produce);
    /// Loads a .wav (through SDL), .ogg (Ogg Vorbis) or .json synth recipe by its extension; null and a
    /// logged error when the file is missing or not a sound.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> LoadOgg(const std::string& path);
    /// Decodes WAV or Ogg Vorbis data held in memory; null and a logged error on bad data.
    static std::shared_ptr<AudioClip> LoadWavFromMemory(std::string name, const void* data, size_t size);
    static std::shared_ptr<AudioClip> LoadOggFromMemory(std::string name, const void* data, size_t size);

    /// The name a clip loaded from this path gets: the file name without folder and extension.
    static std::string NameFromPath(const std::string& path);

    const std::string& name() const { return mName; }
    int channels() const { return mChannels; }
    /// Sample rate in Hz.
    int frequency() const { return mFrequency; }
    /// Length in frames (samples per channel).
    int64_t samples() const { return mFrames; }
    /// Length in seconds.
    float length() const { return mFrequency > 0 ? static_cast<float>(mFrames) / mFrequency : 0.0f; }
    /// The samples, produced now if they were not yet; safe to call from any thread.
    const std::vector<float>& data() const {
        if (!mLoaded.load(std::memory_order_acquire)) Produce();
        return mData;
    }
    /// True once the samples exist (always for clips created with them).
    bool loaded() const { return mLoaded.load(std::memory_order_acquire); }
    /// Produces the samples now, so that a later read does not wait.
    void LoadAudioData() const { (void)data(); }

private:
    using Decoder = std::shared_ptr<AudioClip> (*)(std::string, const void*, size_t);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, Decoder decode);
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    AudioClip(std::string name, int64_t frames, int channels, int frequency, Producer produce);
    void Produce() const;
    std::string mName;
    mutable std::vector<float> mData;
    int mChannels;
    int mFrequency;
    int64_t mFrames;
    mutable Producer mProduce;
    mutable std::once_flag mProduced;
    mutable std::atomic<bool> mLoaded{true};
};

} // namespace Engine
