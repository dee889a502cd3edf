// Sound data: interleaved float PCM with its channel count and sample rate. Clips are shared
// (std::shared_ptr) between sources, banks and the mixer; the mixer keeps a playing clip alive itself.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    /// A clip holding the given interleaved samples (frames × channels values).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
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
    const std::vector<float>& data() const { return mData; }

private:
    using Decoder = std::shared_ptr<AudioClip> (*)(std::string, const void*, size_t);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, Decoder decode);
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    std::string mName;
    std::vector<float> mData;
    int mChannels;
    int mFrequency;
    int64_t mFrames;
};

} // namespace Engine
