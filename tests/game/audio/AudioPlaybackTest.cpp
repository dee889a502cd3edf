// The playback engine: registry, event and limit-group limits on the real-time clock, delays on the
// audio clock, completion and its callbacks, stops, pool growth and exhaustion, snapshot-zone blends.
#include "AudioManagerFixture.h"
#include "audio/AudioEventBankLoader.h"
#include "audio/AudioSnapshotZone.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"

using namespace Testing;
using namespace Halverd::AudioSystem;
using Engine::AudioSource;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::MixerCore;
using Engine::Vector3;

namespace {
/// Steps until the manager has no playback in progress (or the limit).
void RunUntilIdle(Audio* manager, Engine::Runtime& runtime) {
    // The result of the wait is dropped, so a playback that outlasts the limit shows up in the
    // caller's later expectations, not here.
    runtime.RunUntil([&] { return manager->PlayingCount() == 0; }, 600);
}
} // namespace

// Tests on this fixture begin with a manager built and half a second on the clock. Those that need
// time 0, no manager or a pool of their own derive from AudioManagerTest directly.
class AudioPlaybackTest : public AudioManagerTest {
protected:
    void SetUp() override {
        MakeManager();
        Frames(30); // half a second, so that minimum delays measured from time 0 have passed
    }
};

TEST_F(AudioPlaybackTest, MaxPlayCountRefusesUntilACompletionIsNoticed) {
    auto* ev = MakeEvent("Hit", 0.05f);
    ev->m_MaxPlayCount = 2;
    EXPECT_NE(Audio::Play2D(ev), nullptr);
    EXPECT_NE(Audio::Play2D(ev), nullptr);
    EXPECT_EQ(Audio::Play2D(ev), nullptr);
    // The refused third request must not be charged: a count of 3 would need three completions to
    // clear, and only two clips are playing.
    EXPECT_EQ(ev->PlayCount, 2);
    // The clips end after three frames of audio; the per-frame check notices it on the next frame.
    Frames(5);
    EXPECT_EQ(ev->PlayCount, 0);
    EXPECT_NE(Audio::Play2D(ev), nullptr);
}

// Six plays are more than the four pooled sources, so this also leans on the pool growing by one
// at a time; with a fixed pool the fifth play would fail for a reason other than the limit.
TEST_F(AudioPlaybackTest, ZeroOrNegativeCountsMeanNoLimit) {
    for (int limit : {0, -1}) {
        auto* ev = MakeEvent("Free" + std::to_string(limit));
        ev->m_MaxPlayCount = limit;
        for (int i = 0; i < 6; ++i)
            EXPECT_NE(Audio::Play2D(ev), nullptr) << "limit " << limit << " play " << i;
        Audio::StopAll(ev);
    }
    // An entry is the group's name, its maximum play count and its minimum delay in seconds. The
    // settings hook is run again after the list is replaced, as MakeManager does, before any event
    // is played against the new groups.
    manager->m_LimitGroups = {{"Open", 0, 0.0f}};
    manager->OnAfterDeserialize();
    auto* grouped = MakeEvent("Grouped");
    grouped->SetLimitGroup("Open");
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(Audio::Play2D(grouped), nullptr);
}

// Real time after the first start is 0.05 s at the second request, which is refused, and 0.1 s at
// the third, which passes. The refused request must not restart the wait, or the third would be
// only 0.05 s after it and fail too.
TEST_F(AudioPlaybackTest, MinDelayIsRealTimeBetweenStartRequestsAndIgnoresPause) {
    auto* ev = MakeEvent("Tick", 0.01f);
    ev->m_MinDelay = 0.1f;
    ASSERT_NE(Audio::Play2D(ev), nullptr);
    Engine::Time::SetTimeScale(0.0f); // a paused game: scaled time stands still, real time does not
    runtime.Step(0.05f);
    EXPECT_EQ(Audio::Play2D(ev), nullptr);
    runtime.Step(0.05f);
    EXPECT_NE(Audio::Play2D(ev), nullptr);
    // The time scale is set through a static call, so it is put back by hand. The one ASSERT comes
    // before the change, so its early return cannot leave the scale at 0.
    Engine::Time::SetTimeScale(1.0f);
}

// A start time of 0 must not be confused with never having started: 0 - 0 is less than 0.5, so a
// plain comparison would refuse the first play. The second request comes at the same instant and
// has to be refused. The event and its group both carry the delay, so both checks must let the
// first play through.
TEST_F(AudioManagerTest, MinDelayDoesNotHoldUpTheFirstPlayAtStartUp) {
    MakeManager(4, 1, {{"Group", -1, 0.5f}});
    auto* ev = MakeEvent("Early");
    ev->SetMinDelay(0.5f);
    ev->SetLimitGroup("Group");
    EXPECT_NE(Audio::Play2D(ev), nullptr) << "at real time 0, with no start before it";
    EXPECT_EQ(Audio::Play2D(ev), nullptr);
}

TEST_F(AudioPlaybackTest, LimitGroupIsSharedByItsEvents) {
    manager->m_LimitGroups = {{"Hits", 1, 0.0f}, {"Ticks", -1, 0.2f}};
    manager->OnAfterDeserialize();
    auto* a = MakeEvent("A", 0.05f);
    auto* b = MakeEvent("B", 0.05f);
    a->SetLimitGroup("hits"); // group names ignore case like paths
    b->SetLimitGroup("Hits");
    ASSERT_NE(Audio::Play2D(a), nullptr);
    // B has not played yet; it is refused because A holds the group's single slot. The slot is
    // released when A's completion is noticed, which is why the test runs until idle before trying
    // B again.
    EXPECT_EQ(Audio::Play2D(b), nullptr);
    EXPECT_EQ(manager->FindLimitGroup("HITS")->PlayCount, 1.0f);
    RunUntilIdle(manager, runtime);
    EXPECT_EQ(manager->FindLimitGroup("Hits")->PlayCount, 0.0f);
    EXPECT_NE(Audio::Play2D(b), nullptr);

    // A bare clip charged to a group with a minimum delay.
    auto clip = ConstantClip(480);
    EXPECT_NE(Audio::Play2D(clip, "Ticks"), nullptr);
    EXPECT_EQ(Audio::Play2D(clip, "Ticks"), nullptr);
    EXPECT_NE(Audio::Play2D(clip), nullptr) << "a clip without a group is not limited";
}

// The 2 s delay is 120 frames. After 60 frames nothing may be heard, yet the play already counts
// against the event's limit. After 130 frames (about 2.17 s) the 0.05 s clip has started and ended
// at about 2.05 s, so the count is back to 0.
TEST_F(AudioPlaybackTest, EventDelayRunsOnTheAudioClockAndCountsWhileWaiting) {
    auto* ev = MakeEvent("Late", 0.05f);
    ev->SetDelay(2.0f);
    audio->SetCapture(true);
    // Clearing the capture just before the play makes an index into it the delay in samples since
    // the request, which is what the comparison with 2 * RATE relies on.
    audio->captured().clear();
    AudioSource* late = Audio::PlayAt(ev, Vector3{0, 0, 0});
    ASSERT_NE(late, nullptr);
    Frames(60);
    EXPECT_TRUE(late->isPlaying()) << "scheduled counts as playing";
    EXPECT_EQ(ev->PlayCount, 1);
    EXPECT_EQ(FirstNonZero(audio->captured()), -1);
    Frames(70);
    const long first = FirstNonZero(audio->captured());
    // The start may be off by up to one mixer block.
    EXPECT_NEAR(first, 2 * RATE, MixerCore::BLOCK_FRAMES);
    EXPECT_EQ(ev->PlayCount, 0);

    // An explicit delay of 0 replaces the event's own delay and starts at once.
    AudioSource* now = Audio::PlayDelayedAt(ev, Vector3{0, 0, 0}, 0.0f);
    ASSERT_NE(now, nullptr);
    audio->captured().clear();
    Frames(1);
    EXPECT_EQ(FirstNonZero(audio->captured()), 0);
}

// The event's own source acts as the template for each play. PlayAt keeps its blend of 1, while
// Play2D forces the blend to 0 but keeps the volume of 0.4 unless the call passes one. A bare clip
// has no template and plays at full volume.
TEST_F(AudioPlaybackTest, TwoDimensionalPlaysOverrideSpatialBlendAndVolume) {
    auto* ev = MakeEvent("Spatial");
    ev->AudioSource()->spatialBlend = 1.0f;
    ev->AudioSource()->volume = 0.4f;
    AudioSource* at = Audio::PlayAt(ev, Vector3{3, 1, 0});
    AudioSource* flat = Audio::Play2D(ev);
    ASSERT_TRUE(at && flat);
    EXPECT_EQ(at->spatialBlend, 1.0f);
    EXPECT_EQ(at->transform().position(), (Vector3{3, 1, 0}));
    EXPECT_EQ(flat->spatialBlend, 0.0f);
    EXPECT_FLOAT_EQ(flat->volume, 0.4f);
    AudioSource* given = Audio::Play2D(ev, 0.9f);
    EXPECT_FLOAT_EQ(given->volume, 0.9f);
    AudioSource* clip = Audio::Play2D(ConstantClip(100));
    EXPECT_FLOAT_EQ(clip->volume, 1.0f);
    EXPECT_EQ(clip->spatialBlend, 0.0f);
}

TEST_F(AudioPlaybackTest, LoopingPlaybackStaysUntilStoppedAndStopChoosesTheCallback) {
    auto* ev = MakeEvent("Loop", 0.02f);
    ev->AudioSource()->loop = true;
    int calls = 0;
    AudioSource* first = Audio::Play2D(ev, [&](AudioSource*) { ++calls; });
    // Thirty frames are 0.5 s, about 25 times the length of the 0.02 s clip, so a playback that
    // ignored the loop flag would have completed long before.
    Frames(30);
    EXPECT_EQ(manager->PlayingCount(), 1);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Audio::Stop(first);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager->PlayingCount(), 0);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "back in the pool, inactive";
    // The pointer is still usable because stopping returns the source to the pool instead of
    // destroying it. Asking for the callback this time shows that a finished playback cannot be
    // completed twice.
    Audio::Stop(first, true);
    EXPECT_EQ(calls, 0) << "a source no longer in progress is left alone";

    AudioSource* second = Audio::Play2D(ev, [&](AudioSource* s) {
        ++calls;
        EXPECT_FALSE(s->gameObject()->activeSelf()) << "the callback sees the source back in the pool";
    });
    Audio::Stop(second, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev->PlayCount, 0);
}

// The clip lasts 5 s and only a few frames run, so it cannot end by itself: the completion seen
// here comes from the direct Stop. That call bypasses the manager, which notices it in its
// per-frame check, so the callback is still pending right after Stop and has run one frame later.
TEST_F(AudioPlaybackTest, SourceStoppedDirectlyCompletesNextFrameWithItsCallback) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "one shot");
        auto* ev = MakeEvent(loop ? "LongLoop" : "Long", 5.0f);
        ev->AudioSource()->loop = loop;
        // Taken before the play, so that equality at the end proves this playback's source was
        // returned, whatever the pool held on entry.
        const int idle = manager->SourcePool()->Remaining();
        AudioSource* seen = nullptr;
        AudioSource* src = Audio::Play2D(ev, [&](AudioSource* s) { seen = s; });
        Frames(2);
        if (loop) {
            // Paused, a loop is still in progress.
            src->Pause();
            Frames(2);
            EXPECT_EQ(seen, nullptr);
            src->UnPause();
        }
        src->Stop();
        EXPECT_EQ(seen, nullptr);
        Frames(1);
        EXPECT_EQ(seen, src);
        EXPECT_EQ(ev->PlayCount, 0);
        EXPECT_EQ(manager->SourcePool()->Remaining(), idle) << "the source is back in the pool";
    }
}

TEST_F(AudioPlaybackTest, CallbackMayStartANewPlay) {
    auto* ev = MakeEvent("Chain", 0.02f);
    int chained = 0;
    // A named std::function lets the callback pass itself on. It is captured by reference, so it
    // has to outlive every playback it starts; running until idle before the test returns ensures
    // that.
    std::function<void(AudioSource*)> again = [&](AudioSource*) {
        // The count goes 1, 2, 3: the first two completions each start another play and the third
        // does not. The new play begins while the manager is still handling the completion, so
        // that handling must tolerate a playback being added.
        if (++chained < 3) Audio::Play2D(ev, again);
    };
    Audio::Play2D(ev, again);
    RunUntilIdle(manager, runtime);
    EXPECT_EQ(chained, 3);
    EXPECT_EQ(ev->PlayCount, 0);
}

// With a playback chance of 0 no clip is chosen, but the request still takes a source and is
// charged to the event's count and last play time, so its limits apply as for an audible play. The
// next frame gives the count back and skips the callback.
TEST_F(AudioPlaybackTest, EventWithoutAClipIsCountedThenCompletedWithoutCallback) {
    auto* ev = RandomizedAudioEvent::Create("Maybe", {ConstantClip(100)});
    ev->SetPlaybackChance(0.0f);
    ev->OnValidate();
    Audio::LoadEvent(ev);
    bool called = false;
    AudioSource* src = Audio::Play2D(ev, [&](AudioSource*) { called = true; });
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->clip, nullptr);
    EXPECT_EQ(ev->PlayCount, 1);
    // This can be greater than 0 only because SetUp has already moved the clock on from time 0.
    EXPECT_GT(ev->LastPlayTime, 0.0f);
    Frames(1);
    EXPECT_EQ(ev->PlayCount, 0);
    EXPECT_FALSE(called);
}

TEST_F(AudioPlaybackTest, StopAllByEventAndByClip) {
    auto* a = MakeEvent("A", 5.0f);
    auto* b = MakeEvent("B", 5.0f);
    int calls = 0;
    auto count = [&](AudioSource*) { ++calls; };
    Audio::Play2D(a, count);
    Audio::Play2D(a, count);
    AudioSource* keep = Audio::Play2D(b, count);
    Audio::StopAll(a, true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(manager->PlayingCount(), 1);
    // Stopping by clip reaches B's playback through the clip its source holds. The callback flag
    // is left out, so the total stays at the 2 from A's stops.
    Audio::StopAll(keep->clip);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(manager->PlayingCount(), 0);
}

TEST_F(AudioManagerTest, FixedPoolRefusesWhenExhaustedAndAGrowingPoolGrowsByOne) {
    struct Case {
        int grow;
        bool extraPlays;
        int capacityAfter;
    };
    for (Case c : {Case{0, false, 4}, Case{1, true, 5}}) {
        // The previous manager has to go first, because a second manager removes itself while one
        // exists. On the first pass there is none yet.
        if (managerObject) Engine::GameObject::DestroyImmediate(managerObject);
        MakeManager(4, c.grow);
        // The clip lasts a full second and no frame is stepped, so no source can come back to the
        // pool between the plays.
        auto clip = ConstantClip(RATE);
        for (int i = 0; i < 4; ++i)
            ASSERT_NE(Audio::Play2D(clip), nullptr);
        EXPECT_EQ(Audio::Play2D(clip) != nullptr, c.extraPlays) << "grow " << c.grow;
        EXPECT_EQ(manager->SourcePool()->Capacity(), c.capacityAfter);
        // Nothing is left over in either case: the fixed pool has all 4 in use, and the growing
        // one hands its single new source to the fifth play.
        EXPECT_EQ(manager->SourcePool()->Remaining(), 0);
        EXPECT_EQ(manager->PlayingCount(), c.capacityAfter);
    }
}

TEST_F(AudioPlaybackTest, RegistryIgnoresCaseAndKeepsTheFirstOfTwoClashingEvents) {
    auto* first = MakeEvent("StandardEventBank/BtnClick");
    EXPECT_EQ(Audio::GetEvent("standardeventbank/btnclick"), first);
    EXPECT_TRUE(Audio::ContainsEvent("STANDARDEVENTBANK/BTNCLICK"));
    LogCapture log;
    auto* second = SingleAudioEvent::Create("standardEventBank/btnClick", ConstantClip(10));
    Audio::LoadEvent(second);
    EXPECT_EQ(log.Count(LogLevel::Error, "An AudioEvent already exists with the name "
                                         "'standardEventBank/btnClick'. Names must be unique."),
              1);
    EXPECT_EQ(Audio::GetEvent("StandardEventBank/BtnClick"), first);
    Audio::LoadEvent(first);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "registering the same event again is quiet";
    // Asking with an event checks for that very object: the path is taken, but by the first event,
    // so the answer is no.
    EXPECT_FALSE(Audio::ContainsEvent(second));
    // A path that exists but holds another type of event throws instead of returning null.
    EXPECT_THROW(Audio::GetEvent<RandomizedAudioEvent>("StandardEventBank/BtnClick"), std::bad_cast);
    EXPECT_EQ(Audio::GetEvent<SingleAudioEvent>("StandardEventBank/BtnClick"), first);
    Audio::UnloadEvent(first);
    EXPECT_EQ(Audio::GetEvent("StandardEventBank/BtnClick"), nullptr);
}

// Events in a bank are registered as bank name, slash, event name. Both banks therefore yield the
// same path once case is ignored, and the first one loaded keeps it.
TEST_F(AudioPlaybackTest, BanksNamedAlikeButForCaseCollide) {
    auto a = std::make_shared<AudioEventBank>("Sounds");
    auto b = std::make_shared<AudioEventBank>("SOUNDS");
    auto* one = SingleAudioEvent::Create("Pop", ConstantClip(10));
    auto* two = SingleAudioEvent::Create("Pop", ConstantClip(10));
    a->Add(one, true);
    a->m_Events.emplace_back(nullptr); // empty entries are skipped
    b->Add(two, true);
    LogCapture log;
    Audio::LoadEventBank(a.get());
    Audio::LoadEventBank(b.get());
    EXPECT_EQ(log.Count(LogLevel::Error, "already exists with the name 'Pop'"), 1);
    EXPECT_EQ(Audio::GetEvent("sounds/pop"), one);
    Audio::UnloadEventBank(b.get());
    EXPECT_EQ(Audio::GetEvent("Sounds/Pop"), nullptr) << "unloading a path removes whatever it holds";
}

TEST_F(AudioPlaybackTest, BankLoaderKeepsItsBanksForItsLifetimeUnlessToldOtherwise) {
    for (bool unload : {true, false}) {
        auto bank = std::make_shared<AudioEventBank>(unload ? "Scoped" : "Kept");
        bank->Add(SingleAudioEvent::Create("Pop", ConstantClip(10)), true);
        const std::string path = bank->name() + "/Pop";
        Engine::GameObject* holder = nullptr;
        {
            // The loader's fields are filled in while the build scope is open, and the scope
            // closes before the registry is checked, so the banks are in place by the time the
            // loader has to register them.
            Engine::BuildScope scope;
            holder = Engine::GameObject::Create("Loader");
            auto* loader = holder->AddComponent<AudioEventBankLoader>();
            // The null entry must be passed over both when loading and when unloading.
            loader->m_EventBanks = {bank, nullptr};
            loader->m_UnloadOnDestroy = unload;
        }
        EXPECT_TRUE(Audio::ContainsEvent(path));
        Engine::GameObject::DestroyImmediate(holder);
        EXPECT_EQ(Audio::ContainsEvent(path), !unload) << path;
    }
}

TEST_F(AudioPlaybackTest, EmptyRegistrationPathIsAnError) {
    auto* ev = SingleAudioEvent::Create("Named", ConstantClip(10));
    // An event loaded without a bank takes its path from its game object's name, so clearing the
    // name after creation gives an empty path.
    ev->gameObject()->SetName("");
    LogCapture log;
    Audio::LoadEvent(ev);
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioEvent path cannot be null or an empty string"), 1);
}

TEST_F(AudioPlaybackTest, SecondManagerRemovesItselfAndDisablingHidesTheManager) {
    Engine::GameObject* other = Engine::GameObject::Create("Audio2");
    auto* second = other->AddComponent<Audio>();
    // The extra manager's removal is deferred, so it has to be flushed before the lookup can find
    // it gone. The pointer to it must not be used afterwards.
    runtime.FlushDestroys();
    EXPECT_EQ(other->GetComponent<Audio>(), nullptr);
    (void)second;
    EXPECT_EQ(Audio::System(), manager);

    auto* ev = MakeEvent("Any");
    // Switching audio off hides the manager without emptying its registry, so the event is found
    // again once the flag returns. The flag is static and has to be restored for later tests.
    Audio::AudioEnabled = false;
    EXPECT_EQ(Audio::System(), nullptr);
    EXPECT_EQ(Audio::Play2D(ev), nullptr);
    EXPECT_EQ(Audio::GetEvent("Any"), nullptr);
    Audio::AudioEnabled = true;
    EXPECT_EQ(Audio::GetEvent("Any"), ev);
}

// A load without a manager is dropped quietly, and refused plays leave the event's count at 0.
TEST_F(AudioManagerTest, WithoutAManagerEveryOperationIsANoOp) {
    auto* ev = SingleAudioEvent::Create("Alone", ConstantClip(10));
    Audio::LoadEvent(ev);
    EXPECT_EQ(Audio::System(), nullptr);
    EXPECT_FALSE(Audio::ContainsEvent("Alone"));
    EXPECT_EQ(Audio::Play2D(ev), nullptr);
    EXPECT_EQ(Audio::Play2D(ConstantClip(10)), nullptr);
    EXPECT_EQ(ev->PlayCount, 0);
}

TEST_F(AudioPlaybackTest, ManagerPlacedInASceneIsFoundOnFirstUse) {
    // From here the fixture's own manager pointers are stale, so the test uses only the new
    // manager.
    Engine::GameObject::DestroyImmediate(managerObject);
    EXPECT_EQ(Audio::System(), nullptr);
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    Engine::GameObject* child = Engine::GameObject::Create("Nested", holder);
    // The component is added to an inactive child of another object and then activated, so the
    // lookup has to work for a manager that is not on a root object.
    child->SetActive(false);
    auto* nested = child->AddComponent<Audio>();
    child->SetActive(true);
    EXPECT_EQ(Audio::System(), nested);
    EXPECT_NE(Audio::Play2D(ConstantClip(10)), nullptr);
}

class SnapshotZoneTest : public AudioManagerTest {
protected:
    void SetUp() override {
        MakeManager();
        mixer = Engine::AudioMixer::Create("Zones");
        music = mixer->AddGroup("Music");
        mixer->ExposeParameter("MusicVolume", music, Engine::AudioMixerParameter::Volume);
        normal = mixer->FindSnapshot("Snapshot");
        quiet = mixer->AddSnapshot("Quiet");
        // The snapshot is set by the exposed name, so the parameter has to be exposed first. The
        // normal snapshot leaves it at 0 dB, so the tests can read the state of a blend from a
        // value between 0 and -20.
        quiet->SetFloat("MusicVolume", -20.0f);
        manager->m_DefaultSnapshots = {{mixer->master(), normal}};
        zoneObject = Engine::GameObject::Create("Zone");
        zone = zoneObject->AddComponent<AudioSnapshotZone>();
        zone->SetEnterBlendDuration(0.5f);
        // A single snapshot with weight 1 makes the zone's target exactly that snapshot, with
        // nothing else mixed in.
        zone->Snapshots().push_back({mixer->master(), {quiet}, {1.0f}});
    }
    float Volume() {
        float v = 0.0f;
        mixer->GetFloat("MusicVolume", v);
        return v;
    }
    // The group and snapshot pointers below come from this mixer, so it has to live as long as
    // they are used.
    std::shared_ptr<Engine::AudioMixer> mixer;
    Engine::AudioMixerGroup* music = nullptr;
    Engine::AudioMixerSnapshot* normal = nullptr;
    Engine::AudioMixerSnapshot* quiet = nullptr;
    Engine::GameObject* zoneObject = nullptr;
    AudioSnapshotZone* zone = nullptr;
};

// The trigger hooks are called by hand with no collider, so the zone must not depend on one. The
// 0.5 s blend takes 30 frames: 15 frames are half-way, and 45 are past the end. The way back also
// gets 45 frames.
TEST_F(SnapshotZoneTest, EnteringBlendsToTheZoneAndLeavingBackToTheDefault) {
    zone->OnTriggerEnter(nullptr);
    Frames(15);
    EXPECT_GT(Volume(), -20.0f);
    EXPECT_LT(Volume(), 0.0f) << "half-way through the blend";
    Frames(30);
    EXPECT_NEAR(Volume(), -20.0f, 1e-3f);
    zone->OnTriggerExit(nullptr);
    Frames(45);
    EXPECT_NEAR(Volume(), 0.0f, 1e-3f);
}

TEST_F(SnapshotZoneTest, ABoxMovingThroughTheTriggerBlendsInAndOut) {
    Engine::GameObject* withBox = Engine::GameObject::Create("ZoneBox");
    withBox->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
    auto* boxZone = withBox->AddComponent<AudioSnapshotZone>();
    boxZone->SetEnterBlendDuration(0.0f);
    boxZone->Snapshots().push_back({mixer->master(), {quiet}, {1.0f}});
    // Nothing here sets the trigger flag; adding the zone to an object that already has a box must
    // do it.
    EXPECT_TRUE(withBox->GetComponent<Engine::BoxCollider>()->isTrigger());

    Engine::GameObject* listener = Engine::GameObject::Create("Listener");
    listener->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    listener->transform().SetPosition({5, 0, 0});
    Frames(3);
    EXPECT_NEAR(Volume(), 0.0f, 1e-6f);
    // The zone's box spans -1 to 1 on each axis. At x = 5 the listener's box covers 4.75 to 5.25
    // and is clear of it; at x = 0.5 it covers 0.25 to 0.75 and lies inside. The enter blend lasts
    // 0 s, so three frames are enough to see the full change.
    listener->transform().SetPosition({0.5f, 0, 0});
    Frames(3);
    EXPECT_NEAR(Volume(), -20.0f, 1e-3f);
    listener->transform().SetPosition({5, 0, 0});
    Frames(3);
    EXPECT_NEAR(Volume(), 0.0f, 1e-3f);
}

TEST_F(SnapshotZoneTest, ZoneOnALayerOutsideTheMaskNeverChangesTheMix) {
    zoneObject->layer = 5;
    // The mask has every bit set except bit 5, the zone's layer. The enter hook is still called
    // directly, so the mask has to be honoured after the trigger fires, not just by the physics.
    // Waiting 45 frames outlasts the 0.5 s blend that would otherwise have reached -20.
    manager->SetZoneLayerMask(~(1u << 5));
    zone->OnTriggerEnter(nullptr);
    Frames(45);
    EXPECT_NEAR(Volume(), 0.0f, 1e-6f);
    // A negative duration is clamped to 0, which means an immediate change.
    zone->SetEnterBlendDuration(-3.0f);
    EXPECT_EQ(zone->EnterBlendDuration(), 0.0f);
}
