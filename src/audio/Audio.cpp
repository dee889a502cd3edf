// The playback engine: manager discovery, the registry, play limits, the play family, completion of
// playbacks and snapshot-zone blends.
#include "audio/Audio.h"
#include "audio/AudioSnapshotZone.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include <fmt/format.h>

namespace Halverd::AudioSystem {

using Engine::AudioSource;
using Engine::Vector3;
using Internal::AudioPlayback;
using Internal::AudioSourcePool;

// Setting this to false makes System() return null, which blocks new plays, stops of pooled
// sources and registry changes. Update does not ask it, so playbacks already in progress still
// finish and are returned.
bool Audio::AudioEnabled = true;
Engine::Ref<Audio> Audio::sInstance;

Audio::~Audio() = default;

// ---- Manager life ----

void Audio::Awake() {
    // A second manager removes just its own component and leaves its object alone. If System()
    // already recorded this one before it woke, the test passes and Initialize returns early.
    if (Audio* other = sInstance.get(); other && other != this) {
        Object::Destroy(this);
        return;
    }
    sInstance = this;
    // Only a root object is made persistent here; a manager below a parent lives as long as that
    // parent does.
    if (!gameObject()->parent()) Engine::GameObject::DontDestroyOnLoad(gameObject());
    Initialize();
}

void Audio::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that is in use.
    if (sInstance.get() == this) sInstance.Reset();
}

void Audio::OnAfterDeserialize() {
    // A repeated name overwrites the whole record, including its run-time counters. Clearing the
    // list afterwards keeps a second call from resetting those counters with the same settings.
    for (LimitGroup& group : m_LimitGroups) {
        auto it = mLimitGroupsByName.find(std::string_view(group.Name));
        if (it != mLimitGroupsByName.end())
            it->second = group;
        else
            mLimitGroupsByName.emplace(group.Name, group);
    }
    m_LimitGroups.clear();
}

void Audio::Initialize() {
    // Both Awake and System() come here, in either order, so the set-up must run once: a second
    // run would add another default source and drop the spare nodes.
    if (mInitialized) return;
    mInitialized = true;
    // The argument includes inactive children. A pool found in the scene keeps its own sizes, and
    // the manager's two pool settings are then not applied.
    mSourcePool = gameObject()->GetComponentInChildren<AudioSourcePool>(true);
    if (!mSourcePool) {
        // Hold Awake back so that the pool starts with the manager's sizes.
        Engine::GameObject* poolObject = Engine::GameObject::Create("AudioSourcePool", gameObject());
        poolObject->SetActive(false);
        mSourcePool = poolObject->AddComponent<AudioSourcePool>();
        mSourcePool->SetDefaultCapacity(m_DefaultPoolCapacity);
        mSourcePool->SetGrowSize(m_DefaultPoolGrowSize);
        poolObject->SetActive(true);
        mSourcePool->Init();
    }
    Engine::GameObject* defaultObject = Engine::GameObject::Create("DefaultAudioSource", gameObject());
    mDefaultSource = defaultObject->AddComponent<AudioSource>();
    // This source is a template for bare clips and is not meant to sound by itself.
    mDefaultSource->playOnAwake = false;
    mPlayingNodePool.clear();
    // One empty node for each source in the pool, which is why the pool has to exist first. With
    // 32 nodes, a 33rd simultaneous playback allocates a node, which joins the spares when it
    // completes.
    mPlayingNodePool.resize(static_cast<size_t>(mSourcePool->Capacity()));
}

Audio* Audio::System() {
    if (!AudioEnabled) return nullptr;
    if (Audio* audio = sInstance.get()) return audio;
    // The persistent scene last: a manager there was normally recorded when it woke.
    const int count = Engine::SceneManager::sceneCount();
    // The loop runs one round past the scene count. With two loaded scenes, i = 0 and 1 visit
    // those and i = 2 picks the persistent scene.
    for (int i = 0; i <= count; ++i) {
        Engine::Scene* scene =
            i < count ? Engine::SceneManager::GetSceneAt(i) : Engine::SceneManager::persistentScene();
        if (!scene) continue;
        for (Engine::GameObject* root : scene->GetRootGameObjects()) {
            if (Audio* found = root->GetComponentInChildren<Audio>()) {
                sInstance = found;
                // The manager may not have woken yet, and the caller needs its pool and default
                // source at once.
                found->Initialize();
                if (!found->gameObject()->parent())
                    Engine::GameObject::DontDestroyOnLoad(found->gameObject());
                return found;
            }
        }
    }
    // A failed search is not remembered, so each call without a manager walks the scenes again.
    return nullptr;
}

float Audio::Now() {
    // Real time rather than game time, so that minimum delays are measured independently of the
    // game's clock.
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}

Audio::LimitGroup* Audio::FindLimitGroup(std::string_view name) {
    // An empty name means no group. The returned pointer stays valid while other groups are added,
    // because an unordered_map does not move its elements.
    if (name.empty()) return nullptr;
    auto it = mLimitGroupsByName.find(name);
    return it == mLimitGroupsByName.end() ? nullptr : &it->second;
}

// ---- Registry ----

void Audio::Register(std::string_view path, AudioEvent* ev) {
    if (!ev) return;
    if (path.empty()) {
        Engine::Log::Error("AudioEvent path cannot be null or an empty string", ev);
        return;
    }
    auto it = mLoadedEventsByName.find(path);
    // An entry whose event is gone does not block its path; it is erased first so that the new
    // entry also takes the new spelling of the key.
    if (it == mLoadedEventsByName.end() || !it->second) {
        if (it != mLoadedEventsByName.end()) mLoadedEventsByName.erase(it);
        mLoadedEventsByName.emplace(std::string(path), Engine::Ref<AudioEvent>(ev));
        return;
    }
    // Loading the same event twice is harmless and silent. A different event under a taken path is
    // reported, and the first one stays registered.
    if (it->second.get() == ev) return;
    Engine::Log::Error(fmt::format("An AudioEvent already exists with the name '{0}'. Names must be unique.",
                                   ev->gameObject()->name()),
                       ev);
}

void Audio::Unregister(std::string_view path) {
    if (path.empty()) return;
    auto it = mLoadedEventsByName.find(path);
    if (it != mLoadedEventsByName.end()) mLoadedEventsByName.erase(it);
}

std::string Audio::BankPath(const AudioEventBank& bank, const AudioEvent& ev) {
    // Bank "Music" with event "Theme" gives "Music/Theme", so equal event names in different banks
    // do not clash. The path is rebuilt from the current names when unloading, so neither name may
    // change in between.
    return bank.name() + "/" + ev.gameObject()->name();
}

void Audio::LoadEvent(AudioEvent* ev) {
    if (Audio* audio = System(); audio && ev) audio->Register(ev->gameObject()->name(), ev);
}

void Audio::UnloadEvent(AudioEvent* ev) {
    if (Audio* audio = System(); audio && ev) audio->Unregister(ev->gameObject()->name());
}

void Audio::LoadEventBank(AudioEventBank* bank) {
    Audio* audio = System();
    if (!audio || !bank) return;
    for (const auto& entry : bank->Events())
        if (AudioEvent* ev = entry.get()) audio->Register(BankPath(*bank, *ev), ev);
}

void Audio::UnloadEventBank(AudioEventBank* bank) {
    Audio* audio = System();
    if (!audio || !bank) return;
    for (const auto& entry : bank->Events())
        if (AudioEvent* ev = entry.get()) audio->Unregister(BankPath(*bank, *ev));
}

void Audio::UnloadAllEvents() {
    if (Audio* audio = System()) audio->mLoadedEventsByName.clear();
}

bool Audio::ContainsEvent(const AudioEvent* ev) {
    Audio* audio = System();
    if (!audio || !ev) return false;
    // Compares by identity over the whole table, since the event may be registered under its bare
    // name or under a bank path.
    for (const auto& [path, registered] : audio->mLoadedEventsByName)
        if (registered.get() == ev) return true;
    return false;
}

bool Audio::ContainsEvent(std::string_view path) {
    // Goes through GetEvent so that a leftover entry whose event is gone counts as absent.
    return GetEvent(path) != nullptr;
}

AudioEvent* Audio::GetEvent(std::string_view path) {
    Audio* audio = System();
    if (!audio) return nullptr;
    auto it = audio->mLoadedEventsByName.find(path);
    return it == audio->mLoadedEventsByName.end() ? nullptr : it->second.get();
}

void Audio::CopyAudioSourceProperties(const AudioSource* from, AudioSource* to) {
    if (from && to) to->CopySettingsFrom(*from);
}

// ---- Limits ----

bool Audio::CanPlayEvent(const AudioEvent& ev) {
    // PlayCount holds the playbacks in progress, as MarkPlaying raises it and Complete lowers it.
    // With a maximum of 2, a third play is refused until one of the two completes; zero or less
    // means no maximum.
    if (ev.m_MaxPlayCount > 0 && ev.PlayCount >= ev.m_MaxPlayCount) return false;
    // The delay runs from the moment a play was accepted, not from when a scheduled sound is
    // heard.
    if (ev.m_MinDelay > 0.0f && Now() - ev.LastPlayTime < ev.m_MinDelay) return false;
    return CanPlayLimited(ev.m_LimitGroup);
}

bool Audio::CanPlayLimited(std::string_view limitGroup) {
    const LimitGroup* group = FindLimitGroup(limitGroup);
    // An unknown group name limits nothing, just like an empty one.
    if (!group) return true;
    if (group->MaxPlayCount >= 1 && group->PlayCount >= static_cast<float>(group->MaxPlayCount)) return false;
    if (group->MinDelay <= 0.0f) return true;
    // With a MinDelay of 0.5 and a last play at 10.0, a play at 10.25 is refused and one at 10.5
    // is accepted.
    return Now() - group->LastPlayTime >= group->MinDelay;
}

// ---- Playing ----

AudioSource* Audio::PlayEvent(AudioEvent* ev, std::optional<float> volume, Timing timing, float delay,
                              Callback onComplete, const Vector3* position) {
    if (!ev) return nullptr;
    // Without a given volume the offset is drawn first, before the play test.
    const float playVolume = volume ? *volume : ev->AudioSource()->volume + ev->GetRandomizedRelativeVolume();
    Audio* audio = System();
    if (!audio || !audio->CanPlayEvent(*ev)) return nullptr;
    AudioSource* source = audio->mSourcePool->Get();
    if (!source) return nullptr;

    // The copy must come first: it overwrites what the previous user left on the pooled source,
    // and the clip, pitch, volume and blend set below would otherwise be lost.
    CopyAudioSourceProperties(ev->AudioSource(), source);
    source->clip = ev->GetClip();
    // Added to the pitch just copied from the event, so offsets do not pile up when a source is
    // reused.
    source->pitch += ev->GetRandomizedRelativePitch();
    auto* playback = source->GetComponent<AudioPlayback>();
    playback->Callback = std::move(onComplete);
    playback->Event = ev;
    // The event and group have to be in place before MarkPlaying, which reads them to update the
    // counters.
    playback->LimitGroup = ev->m_LimitGroup;
    source->volume = playVolume;
    if (position)
        source->transform().SetPosition(*position);
    else
        source->spatialBlend = 0.0f;

    // A wait of zero or less starts the sound at once. A positive one is scheduled on the audio
    // clock, and the playback already counts toward the limits while it waits.
    const float wait = timing == Timing::EventDelay ? ev->m_Delay : delay;
    if (wait > 0.0f)
        source->PlayScheduled(Engine::AudioSettings::dspTime() + wait);
    else
        source->Play();
    audio->MarkPlaying(source);
    return source;
}

AudioSource* Audio::PlayClip(Clip clip, float volume, std::string_view limitGroup, Callback onComplete,
                             const Vector3* position) {
    Audio* audio = System();
    if (!audio || !audio->CanPlayLimited(limitGroup)) return nullptr;
    AudioSource* source = audio->mSourcePool->Get();
    if (!source) return nullptr;
    CopyAudioSourceProperties(audio->mDefaultSource.get(), source);
    source->clip = std::move(clip);
    auto* playback = source->GetComponent<AudioPlayback>();
    playback->LimitGroup = limitGroup;
    playback->Callback = std::move(onComplete);
    // A reused source may still carry the event of its last playback, whose PlayCount would then
    // be changed by this clip.
    playback->Event = nullptr;
    if (position)
        source->transform().SetPosition(*position);
    else
        source->spatialBlend = 0.0f;
    source->volume = volume;
    source->Play();
    audio->MarkPlaying(source);
    return source;
}

void Audio::MarkPlaying(AudioSource* source) {
    if (mPlayingNodePool.empty())
        mPlaying.emplace_back(source);
    else {
        // Splicing moves an existing node without allocating. New playbacks go to the end, which
        // keeps the list in start order for StopAll.
        mPlaying.splice(mPlaying.end(), mPlayingNodePool, mPlayingNodePool.begin());
        mPlaying.back() = source;
    }
    auto* playback = source->GetComponent<AudioPlayback>();
    const float now = Now();
    if (LimitGroup* group = FindLimitGroup(playback->LimitGroup)) {
        group->LastPlayTime = now;
        group->PlayCount += 1.0f;
    }
    if (AudioEvent* ev = playback->Event.get()) {
        ev->LastPlayTime = now;
        ev->PlayCount += 1;
    }
}

// The per-frame check.
void Audio::Update() {
    for (auto it = mPlaying.begin(); it != mPlaying.end();) {
        // Step past the node before completing it: Complete moves it into the spare list, and
        // advancing from there would walk the wrong list.
        auto node = it++;
        AudioSource* source = node->get();
        // A playback without a source or clip ends without its callback. A source that has stopped
        // playing ends with it; the exemption for pausing covers loops alone.
        if (!source || !source->clip)
            Complete(node, false);
        else if (!source->isPlaying() && !(source->loop && source->isPaused()))
            // A loop ends only when stopped: one stopped on the source itself goes back to the pool too.
            Complete(node, true);
    }
}

void Audio::Complete(PlayingList::iterator node, bool executeCallback) {
    // Copied first, because the node's own reference is cleared as soon as it joins the spare
    // nodes.
    Engine::Ref<AudioSource> ref = *node;
    mPlayingNodePool.splice(mPlayingNodePool.begin(), mPlaying, node);
    mPlayingNodePool.front().Reset();
    AudioSource* source = ref.get();
    if (!source) return;
    if (mSourcePool) mSourcePool->Return(source);
    auto* playback = source->GetComponent<AudioPlayback>();
    // The counters drop before the callback runs, so a callback that starts the same event or
    // group again is not refused on account of the playback that just ended.
    if (LimitGroup* group = FindLimitGroup(playback->LimitGroup)) group->PlayCount -= 1.0f;
    if (AudioEvent* ev = playback->Event.get()) ev->PlayCount -= 1;
    if (executeCallback && playback->Callback) playback->Callback(source);
}

// Completes the playbacks whose source satisfies match. Nodes whose source is gone are skipped and
// left for Update to collect.
template <typename Match> void Audio::CompleteAll(Match match, bool executeCallbacks) {
    for (auto it = mPlaying.begin(); it != mPlaying.end();) {
        auto node = it++;
        AudioSource* source = node->get();
        if (source && match(*source)) Complete(node, executeCallbacks);
    }
}

void Audio::Stop(AudioSource* src, bool executeCallback) {
    if (!src) return;
    // A source without this component does not come from the pool, so there is no node, counter or
    // callback to deal with.
    if (!src->GetComponent<AudioPlayback>()) {
        src->Stop();
        return;
    }
    Audio* audio = System();
    if (!audio) return;
    for (auto it = audio->mPlaying.begin(); it != audio->mPlaying.end(); ++it) {
        if (it->get() == src) {
            // Return right away, since the node behind the iterator now belongs to the spare list.
            // A pooled source that is not in the list is left untouched.
            audio->Complete(it, executeCallback);
            return;
        }
    }
}

// Clips are compared by pointer, so a second clip object holding the same sound does not match.
void Audio::StopAll(const Clip& clip, bool executeCallbacks) {
    if (Audio* audio = System())
        audio->CompleteAll([&](const AudioSource& s) { return s.clip == clip; }, executeCallbacks);
}

void Audio::StopAll(const AudioEvent* ev, bool executeCallbacks) {
    if (Audio* audio = System())
        audio->CompleteAll(
            [&](const AudioSource& s) {
                auto* playback = s.GetComponent<AudioPlayback>();
                // Bare clips have a null Event, so passing a null ev ends those playbacks.
                return playback && playback->Event.get() == ev;
            },
            executeCallbacks);
}

// ---- The play family: each fills in the missing arguments ----

AudioSource* Audio::PlayAt(Clip clip, Vector3 position) {
    // The pointer refers to this call's own parameter; PlayClip uses it before returning and does
    // not keep it. The empty group name means that no limit applies.
    return PlayClip(std::move(clip), 1.0f, {}, nullptr, &position);
}
AudioSource* Audio::PlayAt(Clip clip, Vector3 position, Callback onComplete) {
    return PlayClip(std::move(clip), 1.0f, {}, std::move(onComplete), &position);
}
AudioSource* Audio::PlayAt(Clip clip, Vector3 position, float volume) {
    return PlayClip(std::move(clip), volume, {}, nullptr, &position);
}
AudioSource* Audio::PlayAt(Clip clip, Vector3 position, float volume, std::string_view limitGroup) {
    return PlayClip(std::move(clip), volume, limitGroup, nullptr, &position);
}
AudioSource* Audio::PlayAt(Clip clip, Vector3 position, std::string_view limitGroup) {
    return PlayClip(std::move(clip), 1.0f, limitGroup, nullptr, &position);
}
AudioSource* Audio::PlayAt(Clip clip, Vector3 position, float volume, Callback onComplete) {
    return PlayClip(std::move(clip), volume, {}, std::move(onComplete), &position);
}
AudioSource* Audio::PlayAt(Clip clip, Vector3 position, float volume, std::string_view limitGroup,
                           Callback onComplete) {
    return PlayClip(std::move(clip), volume, limitGroup, std::move(onComplete), &position);
}
AudioSource* Audio::Play2D(Clip clip) {
    // A null position is what makes the sound 2D: PlayClip then sets the spatial blend to 0.
    return PlayClip(std::move(clip), 1.0f, {}, nullptr, nullptr);
}
AudioSource* Audio::Play2D(Clip clip, Callback onComplete) {
    return PlayClip(std::move(clip), 1.0f, {}, std::move(onComplete), nullptr);
}
AudioSource* Audio::Play2D(Clip clip, float volume) {
    return PlayClip(std::move(clip), volume, {}, nullptr, nullptr);
}
AudioSource* Audio::Play2D(Clip clip, float volume, std::string_view limitGroup) {
    return PlayClip(std::move(clip), volume, limitGroup, nullptr, nullptr);
}
AudioSource* Audio::Play2D(Clip clip, std::string_view limitGroup) {
    return PlayClip(std::move(clip), 1.0f, limitGroup, nullptr, nullptr);
}
AudioSource* Audio::Play2D(Clip clip, float volume, Callback onComplete) {
    return PlayClip(std::move(clip), volume, {}, std::move(onComplete), nullptr);
}
AudioSource* Audio::Play2D(Clip clip, float volume, std::string_view limitGroup, Callback onComplete) {
    return PlayClip(std::move(clip), volume, limitGroup, std::move(onComplete), nullptr);
}

AudioSource* Audio::PlayAt(AudioEvent* ev, Vector3 position) {
    // With nullopt the event's own volume plus a random offset is used. The 0.0f is ignored,
    // because EventDelay takes the wait from the event.
    return PlayEvent(ev, std::nullopt, Timing::EventDelay, 0.0f, nullptr, &position);
}
AudioSource* Audio::PlayAt(AudioEvent* ev, Vector3 position, Callback onComplete) {
    return PlayEvent(ev, std::nullopt, Timing::EventDelay, 0.0f, std::move(onComplete), &position);
}
AudioSource* Audio::PlayAt(AudioEvent* ev, Vector3 position, float volume) {
    // A given volume replaces both the event's volume and its random offset; the pitch is still
    // varied.
    return PlayEvent(ev, volume, Timing::EventDelay, 0.0f, nullptr, &position);
}
AudioSource* Audio::PlayAt(AudioEvent* ev, Vector3 position, float volume, Callback onComplete) {
    return PlayEvent(ev, volume, Timing::EventDelay, 0.0f, std::move(onComplete), &position);
}
AudioSource* Audio::Play2D(AudioEvent* ev) {
    return PlayEvent(ev, std::nullopt, Timing::EventDelay, 0.0f, nullptr, nullptr);
}
AudioSource* Audio::Play2D(AudioEvent* ev, Callback onComplete) {
    return PlayEvent(ev, std::nullopt, Timing::EventDelay, 0.0f, std::move(onComplete), nullptr);
}
AudioSource* Audio::Play2D(AudioEvent* ev, float volume) {
    return PlayEvent(ev, volume, Timing::EventDelay, 0.0f, nullptr, nullptr);
}
AudioSource* Audio::Play2D(AudioEvent* ev, float volume, Callback onComplete) {
    return PlayEvent(ev, volume, Timing::EventDelay, 0.0f, std::move(onComplete), nullptr);
}
AudioSource* Audio::PlayDelayedAt(AudioEvent* ev, Vector3 position, float delay) {
    // GivenDelay ignores the event's own delay even when the argument is 0: an event with a delay
    // of 0.5 then starts at once.
    return PlayEvent(ev, std::nullopt, Timing::GivenDelay, delay, nullptr, &position);
}
AudioSource* Audio::PlayDelayedAt(AudioEvent* ev, Vector3 position, float delay, Callback onComplete) {
    return PlayEvent(ev, std::nullopt, Timing::GivenDelay, delay, std::move(onComplete), &position);
}
AudioSource* Audio::PlayDelayedAt(AudioEvent* ev, Vector3 position, float delay, float volume) {
    // Delay comes before volume and both are floats, so swapped arguments still compile. The
    // values 0.5 and 1.0 mean half a second of waiting at full volume.
    return PlayEvent(ev, volume, Timing::GivenDelay, delay, nullptr, &position);
}
AudioSource* Audio::PlayDelayedAt(AudioEvent* ev, Vector3 position, float delay, float volume,
                                  Callback onComplete) {
    return PlayEvent(ev, volume, Timing::GivenDelay, delay, std::move(onComplete), &position);
}
AudioSource* Audio::PlayDelayed2D(AudioEvent* ev, float delay) {
    return PlayEvent(ev, std::nullopt, Timing::GivenDelay, delay, nullptr, nullptr);
}
AudioSource* Audio::PlayDelayed2D(AudioEvent* ev, float delay, Callback onComplete) {
    return PlayEvent(ev, std::nullopt, Timing::GivenDelay, delay, std::move(onComplete), nullptr);
}
AudioSource* Audio::PlayDelayed2D(AudioEvent* ev, float delay, float volume) {
    return PlayEvent(ev, volume, Timing::GivenDelay, delay, nullptr, nullptr);
}
AudioSource* Audio::PlayDelayed2D(AudioEvent* ev, float delay, float volume, Callback onComplete) {
    return PlayEvent(ev, volume, Timing::GivenDelay, delay, std::move(onComplete), nullptr);
}

// ---- Snapshot zones ----

void Audio::EnterSnapshotZone(const AudioSnapshotZone& zone) {
    for (const auto& group : zone.Snapshots()) {
        Engine::AudioMixerGroup* mixerGroup = group.Mixer.get();
        // A group without a mixer is skipped, and the remaining groups of the zone still blend.
        if (!mixerGroup || !mixerGroup->audioMixer()) continue;
        mixerGroup->audioMixer()->TransitionToSnapshots(group.Snapshots, group.Weights,
                                                        zone.EnterBlendDuration());
    }
}

void Audio::ExitSnapshotZone(const AudioSnapshotZone& zone) {
    for (const auto& group : zone.Snapshots()) {
        Engine::AudioMixerGroup* mixerGroup = group.Mixer.get();
        if (!mixerGroup || !mixerGroup->audioMixer()) continue;
        for (const DefaultSnapshot& fallback : m_DefaultSnapshots) {
            // The first entry for this mixer group decides, because the loop breaks after it. If
            // its snapshot is null, the mixer stays as it is, and a later entry is not tried.
            if (fallback.Mixer.get() != mixerGroup) continue;
            // The one-element array is reused with its fixed weight of 1, so leaving a zone builds
            // no new vectors. The slot is rewritten before every use.
            mTempSnapshotArray[0] = fallback.Snapshot.get();
            if (mTempSnapshotArray[0])
                mixerGroup->audioMixer()->TransitionToSnapshots(mTempSnapshotArray, mTempSnapshotWeightArray,
                                                                zone.EnterBlendDuration());
            break;
        }
    }
}

} // namespace Halverd::AudioSystem
