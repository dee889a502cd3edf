// Clip construction and decoding: WAV through SDL's loader and converter, Ogg Vorbis through stb_vorbis.
// Everything becomes interleaved float; more than two channels are folded down to stereo.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"
#include "engine/base/Log.h"
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {

namespace {

// Returns false only when the file cannot be opened. An empty file gives true and no bytes, which
// leaves the refusal to the decoder.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Folds more than two channels into stereo: even channels left, odd channels right.
std::vector<float> FoldToStereo(const float* in, size_t frames, int channels) {
    std::vector<float> out(frames * 2);
    // With an even channel count each side becomes the average of its channels: for 6 channels,
    // three are summed at 1/3 each, so full-scale input does not go over full scale.
    const float scale = 2.0f / static_cast<float>(channels);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[f * 2 + (c & 1)] += in[f * channels + c] * scale;
    return out;
}

} // namespace

// The initialisers rely on the order in which the members are declared: the frame count divides
// the size of the data already moved in by the channel count already clamped.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : mName(std::move(name)), mData(std::move(samples)), mChannels(std::clamp(channels, 1, 2)),
      mFrequency(frequency > 0 ? frequency : 48000), mFrames(static_cast<int64_t>(mData.size()) / mChannels) {
    // Drops an incomplete last frame: 7 stereo samples make 3 frames, so 6 samples stay.
    mData.resize(static_cast<size_t>(mFrames * mChannels));
}

// The length is fixed here without any samples. Starting with mLoaded false is what sends the
// first data() call to Produce.
AudioClip::AudioClip(std::string name, int64_t frames, int channels, int frequency, Producer produce)
    : mName(std::move(name)), mChannels(std::clamp(channels, 1, 2)),
      mFrequency(frequency > 0 ? frequency : 48000), mFrames(std::max<int64_t>(frames, 0)),
      mProduce(std::move(produce)), mLoaded(false) {}

// Uses new because std::make_shared cannot reach the private constructor.
std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int64_t frames, int channels,
                                                     int frequency, Producer produce) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), frames, channels, frequency, std::move(produce)));
}

// Called by data() on a const clip, hence the mutable members. Threads that arrive during the
// first production wait in call_once until the samples are there.
void AudioClip::Produce() const {
    // A producer that throws leaves the clip unloaded; the next read tries again.
    std::call_once(mProduced, [this] {
        std::vector<float> samples = mProduce ? mProduce() : std::vector<float>();
        // Holds the clip to its promised length, whatever size the producer returned; an empty
        // producer gives pure silence.
        samples.resize(static_cast<size_t>(mFrames * mChannels));
        mData = std::move(samples);
        // Lets go of whatever the producer captured, as it is not needed again.
        mProduce = nullptr;
        // Has to come after mData is in place: a reader whose acquire load sees true also sees the
        // finished samples and reads them without locking.
        mLoaded.store(true, std::memory_order_release);
    });
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    if (channels > 2) {
        // The division leaves out an incomplete last frame, so the fold never reads past the end:
        // 13 samples in 6 channels are 2 frames.
        const size_t frames = samples.size() / static_cast<size_t>(channels);
        samples = FoldToStereo(samples.data(), frames, channels);
        channels = 2;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".ogg") return LoadOgg(path);
    if (ext == ".wav") return LoadWav(path);
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0)
        return Synthesizer::LoadRecipe(path);
    Log::Error(fmt::format("Audio clip '{}' has an unknown file type (expected .wav, .ogg or a .json recipe)",
                           path));
    return nullptr;
}

std::string AudioClip::NameFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is searched after the folders are cut off, so one in a folder name does no harm.
    // Only the last extension goes: "sfx/hit.loud.wav" becomes "hit.loud".
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// The shared path of LoadWav and LoadOgg. The file's bytes live only until the decoder returns, so
// a decoder must copy what it keeps.
std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, Decoder decode) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) {
        Log::Error(fmt::format("Audio clip '{}' could not be read", path));
        return nullptr;
    }
    return decode(NameFromPath(path), bytes.data(), bytes.size());
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    return LoadFile(path, &LoadWavFromMemory);
}

std::shared_ptr<AudioClip> AudioClip::LoadOgg(const std::string& path) {
    return LoadFile(path, &LoadOggFromMemory);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFromMemory(std::string name, const void* data, size_t size) {
    // SDL reads from the caller's memory without copying it, so data has to stay valid until the
    // WAV is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure as well, so it must not be closed here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Log::Error(fmt::format("Audio clip '{}' is not a readable WAV file: {}", name, SDL_GetError()));
        return nullptr;
    }
    const int outChannels = std::clamp<int>(spec.channels, 1, 2);
    SDL_AudioCVT cvt;
    // Source and target rate are the same, so only the sample format and the channel count change
    // and the clip keeps the file's own rate.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(outChannels), spec.freq) < 0) {
        Log::Error(fmt::format("Audio clip '{}' has an unsupported WAV format: {}", name, SDL_GetError()));
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result:
    // len_mult times the input.
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error(fmt::format("Audio clip '{}' could not be converted: {}", name, SDL_GetError()));
        return nullptr;
    }
    // When no conversion was needed the bytes are already floats in the right layout, and len_cvt
    // has not been set by a conversion.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return Create(std::move(name), std::move(samples), outChannels, spec.freq);
}

std::shared_ptr<AudioClip> AudioClip::LoadOggFromMemory(std::string name, const void* data, size_t size) {
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    // Returns the frames per channel, negative on failure. The decoded buffer comes from malloc
    // and has to be freed here on each way out.
    const int frames = stb_vorbis_decode_memory(static_cast<const unsigned char*>(data),
                                                static_cast<int>(size), &channels, &rate, &decoded);
    if (frames < 0 || channels <= 0 || !decoded) {
        Log::Error(fmt::format("Audio clip '{}' is not a readable Ogg Vorbis file", name));
        std::free(decoded);
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    // Maps 16-bit samples to -1 up to just below 1: -32768 becomes -1.0 and 16384 becomes 0.5.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
    std::free(decoded);
    return Create(std::move(name), std::move(samples), channels, rate);
}

} // namespace Engine
