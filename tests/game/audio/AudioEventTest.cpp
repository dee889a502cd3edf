// Audio events on their own: clip choice and its draws, relative offsets, setting clamps, creation, and
// plays on a caller's source; emitters and the event player.
#include "AudioManagerFixture.h"
#include "audio/AudioEventEmitter.h"
#include "audio/AudioEventPlayer.h"
#include "audio/PlaySoundOnRelease.h"
#include "engine/base/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace Testing;
using namespace Halverd::AudioSystem;
using Engine::AudioSource;
using Engine::Random;

namespace {
/// The next value of the sound variation stream after `skip` draws, without consuming it from the
/// caller's point of view.
float PeekRandom(uint32_t seed, int skip) {
    // Leaves the generator seeded and moved on by the draws made here, so a caller must call
    // InitState again with the same seed before running the code it wants to check.
    Random::InitState(seed);
    for (int i = 0; i < skip; ++i)
        Random::Presentation::NextUInt();
    return Random::Presentation::value();
}

/// The gameplay generator's next value after InitState(seed).
float GameplayAfterSeed(uint32_t seed) {
    // InitState seeds the gameplay stream together with the sound stream. A test that reseeds,
    // plays with sounds and then reads Random::value() gets this number only if nothing in between
    // drew from the gameplay stream.
    Random::InitState(seed);
    return Random::value();
}
} // namespace

// None of these tests calls MakeManager, so they show what an event can do with no audio manager
// in the scene.
class AudioEventTest : public AudioManagerTest {};

TEST_F(AudioEventTest, RandomizedClipChoiceDrawsOnlyWhenItMust) {
    // The two clips hold the same samples but are separate objects, which is what lets the pointer
    // set at the end tell them apart.
    auto a = ConstantClip(10), b = ConstantClip(10);
    auto* two = RandomizedAudioEvent::Create("Two", {a, b});
    auto* one = RandomizedAudioEvent::Create("One", {a});
    auto* none = RandomizedAudioEvent::Create("None", {});

    // Chance 1 and a single clip: no draw at all, so the generator is untouched.
    const float untouched = PeekRandom(7, 0);
    // The second value after the seed. If choosing a clip costs one draw, this is what the next
    // read returns.
    const float afterOneDraw = PeekRandom(7, 1);
    Random::InitState(7);
    EXPECT_EQ(one->GetClip(), a);
    EXPECT_EQ(none->GetClip(), nullptr);
    // Both GetClip calls above ran since the reseed, so one draw by either of them would make this
    // read return afterOneDraw instead.
    EXPECT_EQ(Random::Presentation::value(), untouched);

    // Two clips: exactly one index draw, from the sound stream: the gameplay generator is untouched.
    const float gameplay = GameplayAfterSeed(7);
    // GameplayAfterSeed moved the streams, so the seed is set again before the choice is measured.
    Random::InitState(7);
    EXPECT_TRUE(two->GetClip() != nullptr);
    EXPECT_EQ(Random::Presentation::value(), afterOneDraw);
    EXPECT_EQ(Random::value(), gameplay);

    // A chance of 0 wins even over a single clip that would otherwise be returned without a draw.
    one->SetPlaybackChance(0.0f);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(one->GetClip(), nullptr);

    // With two equally likely clips, 50 picks miss one of them with a chance of 2 * 0.5^50. The
    // seed set above also makes the picks the same on every run.
    std::set<Engine::AudioClip*> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(two->GetClip().get());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AudioEventTest, ChanceIsStoredAsGivenAndClampedByValidation) {
    auto* ev = RandomizedAudioEvent::Create("Chance", {ConstantClip(10)});
    // The setter does not clamp: 3 stays 3 until OnValidate brings it to 1, and -1 becomes 0 the
    // same way. Code that reads the chance before validation must expect values outside 0 to 1.
    ev->SetPlaybackChance(3.0f);
    EXPECT_EQ(ev->PlaybackChance(), 3.0f);
    ev->OnValidate();
    EXPECT_EQ(ev->PlaybackChance(), 1.0f);
    ev->SetPlaybackChance(-1.0f);
    ev->OnValidate();
    EXPECT_EQ(ev->PlaybackChance(), 0.0f);
    EXPECT_EQ(ev->AudioSource()->clip, ev->m_Clips.front()) << "the template shows the first clip";
}

TEST_F(AudioEventTest, RelativeOffsetsAreZeroWhenOffAndInterpolateUnorderedBounds) {
    auto* ev = SingleAudioEvent::Create("Offsets", ConstantClip(10));
    // One draw by either getter would push the later read on to the second value of the stream.
    const float untouched = PeekRandom(3, 0);
    Random::InitState(3);
    EXPECT_EQ(ev->GetRandomizedRelativePitch(), 0.0f);
    EXPECT_EQ(ev->GetRandomizedRelativeVolume(), 0.0f);
    EXPECT_EQ(Random::Presentation::value(), untouched) << "no draw while randomisation is off";

    // Only pitch is switched on, so the call below makes a single draw and r can be the first
    // value after the seed.
    ev->m_RandomizePitch = true;
    ev->m_PitchRangeMin = 0.5f; // above the maximum on purpose
    ev->m_PitchRangeMax = -0.5f;
    const float r = PeekRandom(11, 0);
    const float gameplay = GameplayAfterSeed(11);
    Random::InitState(11);
    // The offset is min + (max - min) * r with no swap of the bounds: r = 0.25 gives 0.5 - 1 *
    // 0.25 = 0.25, and r = 0 gives the "minimum" of 0.5.
    EXPECT_FLOAT_EQ(ev->GetRandomizedRelativePitch(), 0.5f + (-0.5f - 0.5f) * r);
    EXPECT_EQ(Random::value(), gameplay) << "a sound's variation never shifts what the game draws";
}

TEST_F(AudioEventTest, SettersClampLimitsAndDelays) {
    auto* ev = SingleAudioEvent::Create("Clamp", nullptr);
    // The two limits have different floors: a play count of -5 becomes -1, not 0, while negative
    // delays become 0.
    ev->SetMaxPlayCount(-5);
    ev->SetMinDelay(-2.0f);
    ev->SetDelay(-2.0f);
    EXPECT_EQ(ev->MaxPlayCount(), -1);
    EXPECT_EQ(ev->MinDelay(), 0.0f);
    EXPECT_EQ(ev->Delay(), 0.0f);
    // Writing the fields directly goes past the setters, so OnValidate has to apply the same
    // floors by itself.
    ev->m_MaxPlayCount = -9;
    ev->m_Delay = -1.0f;
    ev->OnValidate();
    EXPECT_EQ(ev->MaxPlayCount(), -1);
    EXPECT_EQ(ev->Delay(), 0.0f);
}

TEST_F(AudioEventTest, CreateNeedsANameAndAddsATemplateThatNeverPlaysByItself) {
    // The capture must exist before the call, as the refused name is expected to log exactly one
    // error as well as return null.
    Engine::LogCapture log;
    EXPECT_EQ(SingleAudioEvent::Create("", ConstantClip(10)), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "AudioEvent names cannot be null or empty strings"), 1);
    auto* ev = SingleAudioEvent::Create("Made", ConstantClip(10));
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->gameObject()->name(), "Made");
    // The template source sits on the event's own game object, which is why it must neither start
    // on awake nor be playing after creation.
    EXPECT_EQ(ev->AudioSource(), ev->GetComponent<AudioSource>());
    EXPECT_FALSE(ev->AudioSource()->playOnAwake);
    EXPECT_FALSE(ev->AudioSource()->isPlaying());
}

TEST_F(AudioEventTest, PlayOnACallersSourceCopiesTheTemplateAndHonoursTheDelayRule) {
    // A tenth of a second of constant level: its first frame is already non-zero, so FirstNonZero
    // gives the exact frame at which the sound starts.
    auto* ev = SingleAudioEvent::Create("Direct", ConstantClip(RATE / 10, 0.5f));
    ev->AudioSource()->pitch = 1.5f;
    ev->AudioSource()->volume = 0.6f;
    ev->AudioSource()->loop = true;
    ev->SetDelay(0.5f);
    AudioSource* mine = MakeSource(nullptr, "mine");
    // Set to true on purpose, so that the false expected after Play can only come from the play
    // itself.
    mine->playOnAwake = true;
    audio->SetCapture(true);

    ev->Play(mine);
    EXPECT_EQ(mine->clip, ev->m_Clip);
    EXPECT_FLOAT_EQ(mine->pitch, 1.5f);
    EXPECT_FLOAT_EQ(mine->volume, 0.6f);
    EXPECT_TRUE(mine->loop);
    EXPECT_FALSE(mine->playOnAwake);
    // One step is 1/60 s, far short of the 0.5 s delay. The source must already report that it is
    // playing while its output is still silent.
    Step(1);
    EXPECT_TRUE(mine->isPlaying());
    EXPECT_EQ(FirstNonZero(audio->captured()), -1) << "the event's own delay of 0.5 s holds the start";
    EXPECT_EQ(ev->PlayCount, 0) << "plays outside the engine are not counted";

    // Captured output piles up from step to step. Without clearing it, the silent frames of the
    // delayed play would come first and the index could not be 0.
    audio->captured().clear();
    ev->Play(mine, 0.0f); // an explicit delay replaces the event's own
    Step(1);
    EXPECT_EQ(FirstNonZero(audio->captured()), 0);
}

class EmitterTest : public AudioManagerTest {
protected:
    AudioEventEmitter* MakeEmitter(AudioEvent* ev, bool playOnAwake, bool loop) {
        // The scope stays open over the field writes, so that play on awake finds the event and
        // both flags already in place.
        Engine::BuildScope scope;
        auto* object = Engine::GameObject::Create("Emitter");
        auto* emitter = object->AddComponent<AudioEventEmitter>();
        emitter->m_Event = ev;
        emitter->m_PlayOnAwake = playOnAwake;
        emitter->m_Loop = loop;
        return emitter;
    }
};

TEST_F(EmitterTest, LoopingEmitterSoundsUntilStoppedAndRestartsWhenEnabledAgain) {
    // RATE / 20 frames last 50 ms, so the 60 steps below cover about twenty passes. The event's
    // template is not set to loop here; the emitter's own flag is.
    auto* ev = SingleAudioEvent::Create("Music", ConstantClip(RATE / 20, 0.5f));
    AudioEventEmitter* emitter = MakeEmitter(ev, true, true);
    ASSERT_NE(emitter->Source(), nullptr);
    Step(60);
    EXPECT_TRUE(emitter->Source()->isPlaying()) << "a 50 ms clip still sounds after a second";
    emitter->Stop();
    EXPECT_FALSE(emitter->Source()->isPlaying());
    // No Play call follows: enabling the object repeats play on awake, even after an explicit
    // Stop.
    emitter->gameObject()->SetActive(false);
    emitter->gameObject()->SetActive(true);
    EXPECT_TRUE(emitter->Source()->isPlaying());
}

TEST_F(EmitterTest, FailedChanceGivesSilenceButStillMovesPitchAndVolume) {
    auto* ev = RandomizedAudioEvent::Create("Rare", {ConstantClip(100)});
    ev->SetPlaybackChance(0.0f);
    ev->m_RandomizePitch = true;
    // Equal bounds fix the offset whatever is drawn: 0.25 + 0 * r = 0.25 for pitch, and likewise
    // -0.5 for volume.
    ev->m_PitchRangeMin = ev->m_PitchRangeMax = 0.25f;
    ev->m_RandomizeVolume = true;
    ev->m_VolumeRangeMin = ev->m_VolumeRangeMax = -0.5f;
    AudioEventEmitter* emitter = MakeEmitter(ev, false, false);
    emitter->Play();
    EXPECT_EQ(emitter->Source()->clip, nullptr);
    // The offsets add to the template's 1 and 1: 1 + 0.25 = 1.25 and 1 - 0.5 = 0.5. A null clip
    // must not cut the play short before they are applied.
    EXPECT_FLOAT_EQ(emitter->Source()->pitch, 1.25f);
    EXPECT_FLOAT_EQ(emitter->Source()->volume, 0.5f);

    // Without the event's source settings each play builds on the previous play's values.
    emitter->m_UseEventSourceSettings = false;
    emitter->Play();
    // 1.25 + 0.25 = 1.5 and 0.5 - 0.5 = 0. Copying the template again would have given 1.25 and
    // 0.5 a second time.
    EXPECT_FLOAT_EQ(emitter->Source()->pitch, 1.5f);
    EXPECT_FLOAT_EQ(emitter->Source()->volume, 0.0f);
}

class PlayerTest : public AudioManagerTest {
protected:
    void SetUp() override {
        MakeManager();
        Step(30);
        for (const char* name : {"Zero", "One", "Two"})
            events.push_back(SingleAudioEvent::Create(name, ConstantClip(RATE)));
        Engine::BuildScope scope;
        player = Engine::GameObject::Create("Player")->AddComponent<AudioEventPlayer>();
        for (auto* ev : events)
            player->m_Events.emplace_back(ev);
        // Called by hand and last, once the list is complete and while the build scope is still
        // open.
        player->OnAfterDeserialize();
    }
    /// The event behind the player's last pooled play.
    AudioEvent* LastPlayed() const {
        // Gives null both when the player has no current source and when that source carries no
        // AudioPlayback.
        AudioSource* s = player->CurrentSource();
        auto* playback = s ? s->GetComponent<Internal::AudioPlayback>() : nullptr;
        return playback ? playback->Event.get() : nullptr;
    }
    // Same order as the player's list, so events[i] is also the entry at play index i.
    std::vector<AudioEvent*> events;
    AudioEventPlayer* player = nullptr;
};

TEST_F(PlayerTest, SequencePlaysInOrderWrapsAndStepsBack) {
    std::vector<AudioEvent*> played;
    // Four plays over three entries, so that the last one shows the wrap from index 2 to 0.
    for (int i = 0; i < 4; ++i) {
        player->PlayNext();
        played.push_back(LastPlayed());
    }
    EXPECT_EQ(played, (std::vector<AudioEvent*>{events[0], events[1], events[2], events[0]}));
    // The play index names the entry that PlayNext would play. After the fourth play it is 1;
    // PlayPrevious first steps back to 0 and then plays, hence the same entry again.
    player->PlayPrevious();
    EXPECT_EQ(LastPlayed(), events[0]) << "PlayPrevious right after PlayNext replays the same entry";

    player->SetPlayIndex(0);
    // Stepping back from 0 wraps to 2, whereas SetPlayIndex clamps: 10 becomes 2 and -4 becomes 0.
    player->PlayPrevious();
    EXPECT_EQ(LastPlayed(), events[2]);
    player->SetPlayIndex(10);
    EXPECT_EQ(player->PlayIndex(), 2);
    player->SetPlayIndex(-4);
    EXPECT_EQ(player->PlayIndex(), 0);
}

TEST_F(PlayerTest, NamesMatchExactlyAndPlayByNameMovesTheSequence) {
    EXPECT_TRUE(player->Contains(std::string("One")));
    EXPECT_FALSE(player->Contains(std::string("one")));
    EXPECT_FALSE(player->Contains(std::string()));
    player->Play("one");
    EXPECT_EQ(player->CurrentSource(), nullptr);
    // Playing by name sets the index to 2 without moving past it, so the first PlayNext repeats
    // "Two" and only the second wraps to "Zero".
    player->Play("Two");
    EXPECT_EQ(LastPlayed(), events[2]);
    player->PlayNext();
    EXPECT_EQ(LastPlayed(), events[2]) << "the sequence stands on the entry played by name";
    player->PlayNext();
    EXPECT_EQ(LastPlayed(), events[0]);
    // Kept before Stop because the player lets go of its source there, and the source itself must
    // be seen to have stopped.
    AudioSource* pooled = player->CurrentSource();
    player->Stop();
    EXPECT_EQ(player->CurrentSource(), nullptr);
    EXPECT_FALSE(pooled->isPlaying());
}

TEST_F(PlayerTest, ListUpkeepAndCopies) {
    // The null already in the list shows that GetEvents adds to the end and, called with false,
    // keeps what was there.
    std::vector<AudioEvent*> list{nullptr};
    player->GetEvents(list, false);
    EXPECT_EQ(list, (std::vector<AudioEvent*>{nullptr, events[0], events[1], events[2]}));
    // A null entry counts towards Count() but gives no name. That makes 3 + 1 = 4 entries below;
    // adding "One" twice would make 5.
    player->m_Events.emplace_back(nullptr);
    EXPECT_EQ(player->GetEventNames(), (std::vector<std::string>{"Zero", "One", "Two"}));
    player->AddEvent(events[1]);
    EXPECT_EQ(player->Count(), 4) << "an event already listed is not added again";
    player->RemoveEvent(events[1]);
    EXPECT_FALSE(player->Contains(events[1]));
    EXPECT_EQ(player->GetEvent("One"), nullptr);
    player->Clear();
    EXPECT_EQ(player->Count(), 0);
    player->PlayNext();
    EXPECT_EQ(player->CurrentSource(), nullptr);
}

TEST_F(PlayerTest, FixedSourceTakesThePlayAfterTheGivenDelay) {
    AudioSource* fixed = MakeSource(nullptr, "fixed");
    player->m_AudioSource = fixed;
    audio->SetCapture(true);
    // Cleared right before the play, so that the index found later counts frames from the request.
    audio->captured().clear();
    player->Play("One", 0.25f);
    EXPECT_EQ(player->CurrentSource(), fixed);
    // A player with its own source must not take one from the manager's pool.
    EXPECT_EQ(manager->PlayingCount(), 0);
    Step(30);
    // 0.25 s is RATE / 4 frames. The start may be off by up to one mixer block, and the 30 steps
    // cover half a second, enough to reach it.
    EXPECT_NEAR(FirstNonZero(audio->captured()), RATE / 4, Engine::MixerCore::BLOCK_FRAMES);
}

class ReleaseClickTest : public AudioManagerTest {};

TEST_F(ReleaseClickTest, ReleasingAPressOnTheObjectPlaysTheButtonClick) {
    MakeManager();
    auto* click = MakeEvent("StandardEventBank/BtnClick", 0.5f);
    Step(30);
    // On this screen size the 200 by 100 button centred on the canvas covers the point (960, 540)
    // but neither (1500, 900) nor (100, 100).
    Engine::UISystem::Get().SetScreenSize({1920.0f, 1080.0f});
    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* button = Engine::GameObject::Create("Button", canvasObject);
    Engine::RectTransform::Of(button)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    button->AddComponent<Engine::Image>();
    button->AddComponent<PlaySoundOnRelease>();

    // Pointer events are queued, so each one is followed by a step before its effect is checked.
    events->QueuePointerDown(0, {960, 540});
    Step();
    EXPECT_EQ(click->PlayCount, 0) << "nothing on the press";
    events->QueuePointerUp(0, {1500, 900}); // released elsewhere: still the press of this object
    Step();
    EXPECT_EQ(click->PlayCount, 1);
    // The reverse case: the press lands beside the button and only the release is over it, so the
    // count has to stay at 1.
    events->QueuePointerDown(0, {100, 100});
    Step();
    events->QueuePointerUp(0, {960, 540});
    Step();
    EXPECT_EQ(click->PlayCount, 1) << "a press that began elsewhere does not click";
}
