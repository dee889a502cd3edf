// Backend choice, voice bookkeeping and the per-frame hand-over between sources and the mixer core.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>

namespace Engine {

namespace {
// Holds only for the exact value "1"; Open asks only when the backend is Auto, so an explicit
// choice wins.
bool HeadlessFromEnvironment() {
    const char* v = std::getenv("PLONKETT_HEADLESS");
    return v && std::strcmp(v, "1") == 0;
}
} // namespace

AudioSystem::AudioSystem() : AudioSystem(Config{}) {}

AudioSystem::AudioSystem(Config config) : mConfig(config) {
    Open();
}

// A device that fails to open is replaced by the offline backend, so a backend and a core exist
// either way. The core is built only once the rate is settled, and must exist before Start hands
// it to the backend.
void AudioSystem::Open() {
    Backend kind = mConfig.backend;
    if (kind == Backend::Auto) kind = HeadlessFromEnvironment() ? Backend::Offline : Backend::Device;
    int rate = mConfig.sampleRate > 0 ? mConfig.sampleRate : 48000;
    if (kind == Backend::Device) {
        mBackend = CreateSdlAudioBackend();
        std::string error;
        if (!mBackend->Open(rate, mConfig.bufferFrames, error)) {
            Log::Warning(fmt::format("Audio device could not be opened ({}); audio is silent", error));
            mBackend.reset();
            rate = mConfig.sampleRate > 0 ? mConfig.sampleRate : 48000;
        }
    }
    if (!mBackend) {
        mBackend = CreateOfflineAudioBackend();
        std::string error;
        mBackend->Open(rate, mConfig.bufferFrames, error);
    }
    // Asked of the backend in use, not derived from the requested kind, which may have been
    // replaced above.
    mRealtime = mBackend->realtime();
    mCore = std::make_unique<MixerCore>(rate);
    // Room for eight blocks of interleaved stereo; RenderOffline caps its chunks to this.
    mScratch.resize(static_cast<size_t>(MixerCore::BLOCK_FRAMES) * 2 * 8);
    mBackend->Start(*mCore);
}

AudioSystem::~AudioSystem() {
    // The device stops first so that nothing reads clips while they are released.
    mBackend->Close();
    // Sources, listeners and mixers can outlive the system, so each is told to let go of it. Slots
    // without an owner belong to voices already stopped.
    for (auto& slot : mSlots)
        if (slot.owner) slot.owner->DetachVoice();
    for (AudioListener* l : mListeners)
        l->DetachFromSystem();
    for (AudioMixer* m : mMixers)
        m->DetachFromSystem();
}

AudioSystem* AudioSystem::current() {
    Runtime* runtime = Runtime::current();
    return runtime ? &runtime->GetSystem<AudioSystem>() : nullptr;
}

// Only a real-time backend needs the samples ahead of a start; offline they can wait for
// AttachSamples.
void AudioSystem::PrepareToPlay(const AudioClip& clip) {
    Runtime* runtime = Runtime::current();
    const AudioSystem* system = runtime ? runtime->FindSystem<AudioSystem>() : nullptr;
    if (system && system->mRealtime) clip.LoadAudioData();
}

double AudioSystem::dspTime() const {
    return static_cast<double>(mCore->renderedFrames()) / static_cast<double>(mCore->sampleRate());
}

// Commands reach the core in the order they were made, so nothing goes to the ring directly while
// older ones wait in mPending.
void AudioSystem::Submit(const MixerCommand& command) {
    if (mPending.empty() && mCore->Submit(command)) return;
    // The ring is full (the device is stalled or paused): keep order, and fold repeated updates.
    if (command.type == MixerCommand::Type::Update) {
        for (auto it = mPending.rbegin(); it != mPending.rend(); ++it) {
            if (it->voice != command.voice) continue;
            if (it->type == MixerCommand::Type::Update && it->generation == command.generation) {
                it->params = command.params;
                return;
            }
            // Only the newest waiting command of a voice may be overwritten. Folding past a Start
            // or Stop would move the update ahead of it.
            break;
        }
    }
    mPending.push_back(command);
    FlushPending();
}

// Sends from the front until the ring refuses one, then drops the sent part; the rest keeps its
// order for the next call.
void AudioSystem::FlushPending() {
    size_t sent = 0;
    while (sent < mPending.size() && mCore->Submit(mPending[sent]))
        ++sent;
    mPending.erase(mPending.begin(), mPending.begin() + static_cast<std::ptrdiff_t>(sent));
}

// Takes the lowest free slot, after a sweep that frees finished ones. Returns -1 and leaves
// generation alone when all are busy.
int AudioSystem::StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, int64_t startFrame,
                            const VoiceParams& params, uint32_t& generation) {
    SweepVoices();
    for (int v = 0; v < MixerCore::MAX_VOICES; ++v) {
        Slot& slot = mSlots[v];
        if (slot.busy) continue;
        slot.busy = true;
        mSlotEnd = std::max(mSlotEnd, v + 1);
        // The generation tells successive uses of a slot apart, so a stale handle cannot touch a
        // newer voice. A counter that wraps to 0 goes on at 1, as 0 is what a source holds before
        // its first start.
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        slot.owner = owner;
        slot.sent = params;
        slot.clip = std::move(clip);
        // A device reads on its own thread, which must never synthesize or wait: the samples are made
        // here. Offline, a voice nobody mixes never needs them.
        if (mRealtime) slot.clip->LoadAudioData();
        slot.attached = slot.clip->loaded();
        MixerCommand c;
        c.type = MixerCommand::Type::Start;
        c.voice = static_cast<uint16_t>(v);
        c.generation = slot.generation;
        // A clip not yet loaded starts with null samples but its real length, channels and rate;
        // AttachSamples sends the pointer if someone listens.
        c.clip = ClipView{slot.attached ? slot.clip->data().data() : nullptr, slot.clip->samples(),
                          slot.clip->channels(), slot.clip->frequency()};
        c.startFrame = startFrame;
        c.params = params;
        Submit(c);
        generation = slot.generation;
        return v;
    }
    if (!mWarnedVoices) {
        Log::Warning(fmt::format("All {} audio voices are busy; a sound was dropped", MixerCore::MAX_VOICES));
        mWarnedVoices = true;
    }
    return -1;
}

// Parameters equal to the last ones sent are skipped, so a source that does not change puts
// nothing in the ring.
void AudioSystem::UpdateVoice(int voice, uint32_t generation, const VoiceParams& params) {
    Slot& slot = mSlots[voice];
    if (!slot.busy || slot.generation != generation || slot.sent == params) return;
    slot.sent = params;
    MixerCommand c;
    c.type = MixerCommand::Type::Update;
    c.voice = static_cast<uint16_t>(voice);
    c.generation = generation;
    c.params = params;
    Submit(c);
}

// The slot stays busy and keeps its clip, since the audio thread may still be reading it;
// SweepVoices frees both once the core reports the end.
void AudioSystem::StopVoice(int voice, uint32_t generation) {
    Slot& slot = mSlots[voice];
    if (!slot.busy || slot.generation != generation) return;
    slot.owner = nullptr;
    MixerCommand c;
    c.type = MixerCommand::Type::Stop;
    c.voice = static_cast<uint16_t>(voice);
    c.generation = generation;
    Submit(c);
}

void AudioSystem::SweepVoices() {
    for (int v = 0; v < mSlotEnd; ++v) {
        Slot& slot = mSlots[v];
        // Matching the generation keeps an end reported for an earlier use of the slot from
        // freeing the current voice.
        if (!slot.busy || mCore->endedGeneration(v) != slot.generation) continue;
        // The audio thread is done with this voice: its clip may go.
        if (slot.owner) slot.owner->DetachVoice();
        slot.owner = nullptr;
        slot.clip.reset();
        slot.busy = false;
    }
    // mSlotEnd is one past the highest busy slot and bounds the per-frame loops: with slots 0 and
    // 4 busy it is 5, and when 4 ends it drops to 1.
    while (mSlotEnd > 0 && !mSlots[static_cast<size_t>(mSlotEnd - 1)].busy)
        --mSlotEnd;
}

void AudioSystem::AttachSamples() {
    for (int v = 0; v < mSlotEnd; ++v) {
        Slot& slot = mSlots[static_cast<size_t>(v)];
        if (!slot.busy || slot.attached) continue;
        // Marked first so that each voice is sent its samples once.
        slot.attached = true;
        MixerCommand c;
        c.type = MixerCommand::Type::Attach;
        c.voice = static_cast<uint16_t>(v);
        c.generation = slot.generation;
        c.clip.samples = slot.clip->data().data();
        Submit(c);
    }
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Adding a listener twice moves it to the end instead of listing it twice.
    RemoveListener(listener);
    mListeners.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

int AudioSystem::AllocateBus(int parentBus) {
    if (mBusCount >= MixerCore::MAX_BUSES) {
        Log::Warning("No mixer buses are left; the group plays straight into the output");
        return 0;
    }
    const int bus = mBusCount++;
    // A parent must have a lower index than its child; anything else falls back to the output, bus
    // 0. The count is raised last, after the new bus has its parent, gain and cut-off.
    mCore->SetBusParent(bus, parentBus >= 0 && parentBus < bus ? parentBus : 0);
    mCore->SetBusGain(bus, 1.0f);
    mCore->SetBusLowpass(bus, AudioMixer::DEFAULT_LOWPASS_HZ);
    mCore->SetBusCount(mBusCount);
    return bus;
}

void AudioSystem::AddMixer(AudioMixer* mixer) {
    mMixers.push_back(mixer);
}

void AudioSystem::RemoveMixer(AudioMixer* mixer) {
    mMixers.erase(std::remove(mMixers.begin(), mMixers.end(), mixer), mMixers.end());
}

void AudioSystem::Animate(float /*deltaTime*/, float unscaledDeltaTime) {
    // Snapshot blends run in real time so that they continue while the game is paused.
    for (size_t i = 0; i < mMixers.size(); ++i)
        mMixers[i]->Advance(unscaledDeltaTime);
}

void AudioSystem::Render() {
    // After LateUpdate: positions are final for this frame.
    PushChanges();
}

void AudioSystem::PushChanges() {
    // Sweeping first spares ended voices a refresh. A refresh that stops its source only clears
    // the owner, so mSlotEnd holds still during the loop.
    SweepVoices();
    for (int v = 0; v < mSlotEnd; ++v)
        if (AudioSource* owner = mSlots[static_cast<size_t>(v)].owner) owner->RefreshVoice();
    FlushPending();
}

void AudioSystem::BeginFrame() {
    if (!mRealtime || !mBackend->failed()) return;
    // The device went away: carry on offline so that the clock, scheduled starts and isPlaying go on.
    Log::Warning("Audio device was lost; audio is silent");
    // Closed before the switch, so the device no longer pulls from the core when EndFrame starts
    // driving it. The core itself is kept, and with it the clock and the voices.
    mBackend->Close();
    mBackend = CreateOfflineAudioBackend();
    int rate = mCore->sampleRate();
    std::string error;
    mBackend->Open(rate, mConfig.bufferFrames, error);
    mRealtime = false;
    mOfflineCarry = 0.0;
}

void AudioSystem::EndFrame() {
    if (mRealtime) return;
    // The fraction of a frame is carried over so the clock does not drift: at 48000 Hz, 0.0167 s
    // is 801.6 frames, which renders 801 and leaves 0.6; the next such step makes 802.2 and
    // renders 802.
    mOfflineCarry += static_cast<double>(Time::unscaledDeltaTime()) * mCore->sampleRate();
    const int frames = static_cast<int>(std::floor(mOfflineCarry));
    mOfflineCarry -= frames;
    if (frames > 0) RenderOffline(frames);
}

void AudioSystem::RenderOffline(int frames, std::vector<float>* out) {
    if (mRealtime || frames <= 0) return;
    PushChanges();
    if (out) out->resize(static_cast<size_t>(frames) * 2);
    // Without a reader of the samples (a headless run) the voices only move on: mixing them is wasted.
    const bool listening = out != nullptr || mConfig.capture;
    if (listening) AttachSamples();
    // Chunks of the device buffer size, as a device would pull them.
    const size_t chunk =
        std::min(mScratch.size() / 2, static_cast<size_t>(std::max(1, mConfig.bufferFrames)));
    // Unheard, with nothing waiting for room in the ring, the chunks only split the same run of blocks.
    if (!listening && mPending.empty() && chunk % MixerCore::BLOCK_FRAMES == 0) {
        mCore->Advance(frames);
        FlushPending();
        return;
    }
    int done = 0;
    while (done < frames) {
        // The last chunk takes what is left: 1600 frames in chunks of 1024 run as 1024 and 576.
        const int n = static_cast<int>(std::min<size_t>(chunk, static_cast<size_t>(frames - done)));
        if (listening)
            mCore->Render(mScratch.data(), n);
        else
            mCore->Advance(n);
        // Offsets are doubled because each frame holds a left and a right sample.
        if (out) std::copy(mScratch.begin(), mScratch.begin() + 2 * n, out->begin() + 2 * done);
        if (mConfig.capture) mCaptured.insert(mCaptured.end(), mScratch.begin(), mScratch.begin() + 2 * n);
        done += n;
        // Commands queued beyond the ring's room go in as it drains.
        FlushPending();
    }
}

} // namespace Engine
