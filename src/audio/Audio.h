// The one audio manager: the registry of loaded events by path (case ignored), a pool of reusable
// sources, the playbacks in progress, named limit groups and the default mixer snapshots. Game code uses
// only its static operations; each finds the live manager and does nothing (or returns none) without one.
// Plays are refused silently by an event's or a limit group's rules; every frame the manager notices
// finished playbacks, returns their sources and calls their completion callbacks.
#pragma once
#include "audio/AudioEvent.h"
#include "audio/AudioEventBank.h"
#include "audio/internal/AudioPlayback.h"
#include "audio/internal/AudioSourcePool.h"
#include "audio/internal/PathKey.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Vector3.h"
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Halverd::AudioSystem {

class AudioSnapshotZone;

class Audio : public Engine::Component {
public:
    /// Shared by every play that names it; the manager keeps the run-time counters.
    struct LimitGroup {
        std::string Name;
        int MaxPlayCount = -1;
        float MinDelay = 0.0f;
        /// Before the first start it lies infinitely far back, so a minimum delay never holds up a first
        /// play.
        float LastPlayTime = -std::numeric_limits<float>::infinity();
        float PlayCount = 0.0f;
    };
    /// The snapshot that leaving a zone returns a mixer to.
    struct DefaultSnapshot {
        Engine::Ref<Engine::AudioMixerGroup> Mixer;
        Engine::Ref<Engine::AudioMixerSnapshot> Snapshot;
    };
    using Clip = std::shared_ptr<Engine::AudioClip>;
    using Callback = AudioCompleteCallback;

    /// Master switch: while false no manager is found.
    static bool AudioEnabled;

    // Scene settings.
    std::vector<LimitGroup> m_LimitGroups;
    int m_DefaultPoolCapacity = 32;
    int m_DefaultPoolGrowSize = 1;
    Engine::Ref<Engine::GameObject> m_TriggerZoneProxy;
    uint32_t m_ZoneLayerMask = 0xffffffffu;
    std::vector<DefaultSnapshot> m_DefaultSnapshots;

    ~Audio() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    /// Settings hook: moves m_LimitGroups into the by-name table (a later name replaces an earlier).
    void OnAfterDeserialize();

    /// The live manager, found in the loaded scenes on first need; null when none (or disabled).
    static Audio* System();

    Engine::GameObject* TriggerZoneProxy() const { return m_TriggerZoneProxy.get(); }
    void SetTriggerZoneProxy(Engine::GameObject* proxy) { m_TriggerZoneProxy = proxy; }
    uint32_t ZoneLayerMask() const { return m_ZoneLayerMask; }
    void SetZoneLayerMask(uint32_t mask) { m_ZoneLayerMask = mask; }
    Internal::AudioSourcePool* SourcePool() const { return mSourcePool.get(); }
    /// Playbacks in progress (scheduled, sounding or not yet noticed as finished).
    int PlayingCount() const { return static_cast<int>(mPlaying.size()); }
    /// The run-time record of a limit group, or null.
    LimitGroup* FindLimitGroup(std::string_view name);

    // Registry.
    static void LoadEvent(AudioEvent* ev);
    static void UnloadEvent(AudioEvent* ev);
    static void LoadEventBank(AudioEventBank* bank);
    static void UnloadEventBank(AudioEventBank* bank);
    static void UnloadAllEvents();
    static bool ContainsEvent(const AudioEvent* ev);
    static bool ContainsEvent(std::string_view path);
    static AudioEvent* GetEvent(std::string_view path);
    /// The registered event as kind T; throws std::bad_cast when it is of another kind.
    template <typename T> static T* GetEvent(std::string_view path);
    /// Copies every setting but play-on-awake, position and scheduling.
    static void CopyAudioSourceProperties(const Engine::AudioSource* from, Engine::AudioSource* to);

    // Bare clips, started at once, through the "DefaultAudioSource" template.
    static Engine::AudioSource* PlayAt(Clip clip, Engine::Vector3 position);
    static Engine::AudioSource* PlayAt(Clip clip, Engine::Vector3 position, Callback onComplete);
    static Engine::AudioSource* PlayAt(Clip clip, Engine::Vector3 position, float volume);
    static Engine::AudioSource* PlayAt(Clip clip, Engine::Vector3 position, float volume,
                                       std::string_view limitGroup);
    static Engine::AudioSource* PlayAt(Clip clip, Engine::Vector3 position, std::string_view limitGroup);
    static Engine::AudioSource* PlayAt(Clip clip, Engine::Vector3 position, float volume,
                                       Callback onComplete);
    static Engine::AudioSource* PlayAt(Clip clip, Engine::Vector3 position, float volume,
                                       std::string_view limitGroup, Callback onComplete);
    static Engine::AudioSource* Play2D(Clip clip);
    static Engine::AudioSource* Play2D(Clip clip, Callback onComplete);
    static Engine::AudioSource* Play2D(Clip clip, float volume);
    static Engine::AudioSource* Play2D(Clip clip, float volume, std::string_view limitGroup);
    static Engine::AudioSource* Play2D(Clip clip, std::string_view limitGroup);
    static Engine::AudioSource* Play2D(Clip clip, float volume, Callback onComplete);
    static Engine::AudioSource* Play2D(Clip clip, float volume, std::string_view limitGroup,
                                       Callback onComplete);

    // Events, after the event's own delay.
    static Engine::AudioSource* PlayAt(AudioEvent* ev, Engine::Vector3 position);
    static Engine::AudioSource* PlayAt(AudioEvent* ev, Engine::Vector3 position, Callback onComplete);
    static Engine::AudioSource* PlayAt(AudioEvent* ev, Engine::Vector3 position, float volume);
    static Engine::AudioSource* PlayAt(AudioEvent* ev, Engine::Vector3 position, float volume,
                                       Callback onComplete);
    static Engine::AudioSource* Play2D(AudioEvent* ev);
    static Engine::AudioSource* Play2D(AudioEvent* ev, Callback onComplete);
    static Engine::AudioSource* Play2D(AudioEvent* ev, float volume);
    static Engine::AudioSource* Play2D(AudioEvent* ev, float volume, Callback onComplete);
    // Events after `delay` seconds on the audio clock, replacing the event's own delay.
    static Engine::AudioSource* PlayDelayedAt(AudioEvent* ev, Engine::Vector3 position, float delay);
    static Engine::AudioSource* PlayDelayedAt(AudioEvent* ev, Engine::Vector3 position, float delay,
                                              Callback onComplete);
    static Engine::AudioSource* PlayDelayedAt(AudioEvent* ev, Engine::Vector3 position, float delay,
                                              float volume);
    static Engine::AudioSource* PlayDelayedAt(AudioEvent* ev, Engine::Vector3 position, float delay,
                                              float volume, Callback onComplete);
    static Engine::AudioSource* PlayDelayed2D(AudioEvent* ev, float delay);
    static Engine::AudioSource* PlayDelayed2D(AudioEvent* ev, float delay, Callback onComplete);
    static Engine::AudioSource* PlayDelayed2D(AudioEvent* ev, float delay, float volume);
    static Engine::AudioSource* PlayDelayed2D(AudioEvent* ev, float delay, float volume, Callback onComplete);

    /// Ends the playback on `src` now; a source that is not pooled is just stopped.
    static void Stop(Engine::AudioSource* src, bool executeCallback = false);
    /// Ends every playback in progress whose source holds `clip`, in start order.
    static void StopAll(const Clip& clip, bool executeCallbacks = false);
    /// Ends every playback in progress of `ev`, in start order.
    static void StopAll(const AudioEvent* ev, bool executeCallbacks = false);

    /// Blends each named mixer of the zone to its snapshots over the zone's blend time.
    void EnterSnapshotZone(const AudioSnapshotZone& zone);
    /// Blends each named mixer of the zone back to its default snapshot, if it has one.
    void ExitSnapshotZone(const AudioSnapshotZone& zone);

private:
    enum class Timing { EventDelay, GivenDelay };
    using PlayingList = std::list<Engine::Ref<Engine::AudioSource>>;

    void Initialize();
    static float Now();
    bool CanPlayEvent(const AudioEvent& ev);
    bool CanPlayLimited(std::string_view limitGroup);
    void Register(std::string_view path, AudioEvent* ev);
    void Unregister(std::string_view path);
    static std::string BankPath(const AudioEventBank& bank, const AudioEvent& ev);
    void MarkPlaying(Engine::AudioSource* source);
    void Complete(PlayingList::iterator node, bool executeCallback);
    template <typename Match> void CompleteAll(Match match, bool executeCallbacks);

    static Engine::AudioSource* PlayEvent(AudioEvent* ev, std::optional<float> volume, Timing timing,
                                          float delay, Callback onComplete, const Engine::Vector3* position);
    static Engine::AudioSource* PlayClip(Clip clip, float volume, std::string_view limitGroup,
                                         Callback onComplete, const Engine::Vector3* position);

    static Engine::Ref<Audio> sInstance;
    bool mInitialized = false;
    Engine::Ref<Internal::AudioSourcePool> mSourcePool;
    Engine::Ref<Engine::AudioSource> mDefaultSource;
    PlayingList mPlaying;
    // Spare nodes, spliced in and out of mPlaying so that starting and finishing allocate nothing.
    PlayingList mPlayingNodePool;
    std::unordered_map<std::string, Engine::Ref<AudioEvent>, Internal::PathHash, Internal::PathEqual>
        mLoadedEventsByName;
    std::unordered_map<std::string, LimitGroup, Internal::PathHash, Internal::PathEqual> mLimitGroupsByName;
    std::vector<Engine::AudioMixerSnapshot*> mTempSnapshotArray = {nullptr};
    std::vector<float> mTempSnapshotWeightArray = {1.0f};
};

template <typename T> T* Audio::GetEvent(std::string_view path) {
    AudioEvent* ev = GetEvent(path);
    if (!ev) return nullptr;
    return &dynamic_cast<T&>(*ev);
}

} // namespace Halverd::AudioSystem
