// Bank files: events built from data with their settings, faults reported with the file and event
// names while the rest of the bank loads.
#include "audio/AudioBankReader.h"
#include "AudioManagerFixture.h"
#include "engine/audio/Synthesizer.h"
#include "engine/scene/Scene.h"
#include <fmt/format.h>

using namespace Testing;
using namespace Halverd::AudioSystem;
using Engine::LogCapture;
using Engine::LogLevel;

// Feeds event lists as text to the reader, with a mixer to which one group, SFX, has been added. A
// source that names SFX resolves, while another name such as Voices counts as a fault in the
// event.
class AudioBankReaderTest : public AudioManagerTest {
protected:
    void SetUp() override {
        mixer = Engine::AudioMixer::Create("Test");
        sfx = mixer->AddGroup("SFX");
    }
    // Wraps the text in a bank object named Bank, so a test writes just its event objects,
    // separated by commas. The path is only a label here, since the text is passed in directly,
    // and it comes back in the error messages.
    std::shared_ptr<AudioEventBank> Read(const std::string& events) {
        return AudioBankReader::Read(R"({"name": "Bank", "events": [)" + events + "]}", "test/Bank.json",
                                     mixer.get());
    }
    static constexpr const char* BEEP =
        R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.05}]})";
    std::shared_ptr<Engine::AudioMixer> mixer;
    Engine::AudioMixerGroup* sfx = nullptr;
};

TEST_F(AudioBankReaderTest, EventsCarryTheirSettingsAndTemplateSource) {
    auto bank = Read(std::string(R"({"name": "Hit", "kind": "single", "clip": )") + BEEP +
                     R"(, "source": {"group": "SFX", "volume": 0.7, "pitch": 1.2, "loop": true,
                        "spatialBlend": 1, "rolloff": "linear"},
                        "limitGroup": "Hits", "randomizePitch": true, "pitchRange": [-0.1, 0.2],
                        "randomizeVolume": true, "volumeRange": [-0.3, 0], "maxPlayCount": -7,
                        "minDelay": 0.05, "delay": -1},
                      {"name": "Pick", "kind": "randomized", "playbackChance": 0.5,
                       "clips": [)" +
                     BEEP + R"(, null]})");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->name(), "Bank");
    ASSERT_EQ(bank->Events().size(), 2u);
    auto* hit = dynamic_cast<Events::SingleAudioEvent*>(bank->Events()[0].get());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->name(), "Hit");
    ASSERT_NE(hit->m_Clip, nullptr);
    // The length is known from the recipe's duration of 0.05 s, even though no samples have been
    // made yet.
    EXPECT_NEAR(hit->m_Clip->length(), 0.05f, 1e-3f);
    EXPECT_FALSE(hit->m_Clip->loaded()) << "without a device nothing is synthesized at load";
    Engine::AudioSource* t = hit->AudioSource();
    EXPECT_EQ(t->outputAudioMixerGroup.get(), sfx);
    EXPECT_FLOAT_EQ(t->volume, 0.7f);
    EXPECT_FLOAT_EQ(t->pitch, 1.2f);
    EXPECT_TRUE(t->loop);
    EXPECT_EQ(t->spatialBlend, 1.0f);
    EXPECT_EQ(t->rolloffMode, Engine::AudioRolloffMode::Linear);
    EXPECT_EQ(hit->LimitGroup(), "Hits");
    EXPECT_TRUE(hit->m_RandomizePitch);
    EXPECT_FLOAT_EQ(hit->m_PitchRangeMax, 0.2f);
    EXPECT_FLOAT_EQ(hit->m_VolumeRangeMin, -0.3f);
    // The file's play count of -7 becomes -1 and its delay of -1 becomes 0, while the minimum
    // delay of 0.05 is within its limits and stays as written.
    EXPECT_EQ(hit->MaxPlayCount(), -1) << "validation clamps what the file says";
    EXPECT_EQ(hit->Delay(), 0.0f);
    EXPECT_FLOAT_EQ(hit->MinDelay(), 0.05f);

    auto* pick = dynamic_cast<Events::RandomizedAudioEvent*>(bank->Events()[1].get());
    ASSERT_NE(pick, nullptr);
    // The null keeps its slot in the list instead of being dropped, so two entries are counted.
    ASSERT_EQ(pick->m_Clips.size(), 2u);
    EXPECT_NE(pick->m_Clips[0], nullptr);
    EXPECT_EQ(pick->m_Clips[1], nullptr) << "null is a silent pick";
    EXPECT_EQ(pick->PlaybackChance(), 0.5f);
}

TEST_F(AudioBankReaderTest, BadEventIsReportedWithFileAndNameAndTheRestLoads) {
    // One faulty event, the label the log must use for it and a fragment of the reason. An event
    // without a name is labelled by its position counted from one, so the first in the bank is
    // '#1'.
    struct Case {
        const char* event;
        const char* name;
        const char* fault;
    };
    // Numbers are refused here, not clamped as the -7 in the test above is: that value lies within
    // the accepted -1000 to 1000, whereas 1e30 does not, and 2.5 is not whole. A volume of 1e300
    // is a valid double but far beyond the largest float, about 3.4e38, so it has to be caught
    // before it is narrowed.
    const Case cases[] = {
        {R"({"name": "NoKind", "clip": null})", "NoKind", "needs a 'kind'"},
        {R"({"name": "Odd", "kind": "shuffled", "clips": []})", "Odd", "unknown kind 'shuffled'"},
        {R"({"name": "Typo", "kind": "single", "clip": null, "maxPlaycount": 2})", "Typo",
         "unknown event setting 'maxPlaycount'"},
        {R"({"name": "Group", "kind": "single", "clip": null, "source": {"group": "Voices"}})", "Group",
         "mixer group 'Voices' does not exist"},
        {R"({"name": "Recipe", "kind": "single", "clip": {"voices": [{"wave": "hum"}]}})", "Recipe",
         "could not be made"},
        {R"({"name": "Range", "kind": "single", "clip": null, "pitchRange": [1]})", "Range", "[min, max]"},
        {R"({"name": "Volume", "kind": "single", "clip": null, "source": {"volume": "loud"}})", "Volume",
         "'volume' must be a number"},
        {R"({"kind": "single", "clip": null})", "#1", "needs a 'name'"},
        {R"({"name": "Many", "kind": "single", "clip": null, "maxPlayCount": 1e30})", "Many",
         "'maxPlayCount' must be a whole number from -1000 to 1000"},
        {R"({"name": "Half", "kind": "single", "clip": null, "maxPlayCount": 2.5})", "Half",
         "'maxPlayCount' must be a whole number"},
        {R"({"name": "Urgent", "kind": "single", "clip": null, "source": {"priority": -1e300}})", "Urgent",
         "'priority' must be a whole number from 0 to 256"},
        {R"({"name": "Loud", "kind": "single", "clip": null, "source": {"volume": 1e300}})", "Loud",
         "'volume' is out of range"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the counts below from including errors of earlier
        // cases.
        LogCapture log;
        // The faulty event comes first and a good one follows, so finding the good one shows that
        // the reader carried on past the fault.
        auto bank = Read(std::string(c.event) + R"(, {"name": "Good", "kind": "single", "clip": null})");
        ASSERT_NE(bank, nullptr) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error,
                            fmt::format("Audio bank 'test/Bank.json': event '{}' skipped", c.name)),
                  1)
            << c.name;
        EXPECT_TRUE(log.Contains(c.fault)) << c.name;
        ASSERT_EQ(bank->Events().size(), 1u) << c.name;
        EXPECT_EQ(bank->Events()[0]->gameObject()->name(), "Good");
        // Events live on game objects named after them, so an object left over from a half-built
        // event would be found under the faulty event's name.
        EXPECT_EQ(Engine::SceneManager::persistentScene()->FindRoot(c.name), nullptr)
            << "a skipped event leaves no object behind";
    }
}

TEST_F(AudioBankReaderTest, TextThatIsNoBankIsRefusedWithTheFileName) {
    LogCapture log;
    // Malformed text, an object without a name and a missing file each give a null bank, not an
    // empty one, so callers have to check the result.
    EXPECT_EQ(AudioBankReader::Read("{not json", "broken.json", mixer.get()), nullptr);
    EXPECT_EQ(AudioBankReader::Read(R"({"events": []})", "nameless.json", mixer.get()), nullptr);
    EXPECT_EQ(AudioBankReader::Load("audio/NoSuchBank", mixer.get()), nullptr);
    EXPECT_TRUE(log.Contains("Audio bank 'broken.json' is not a JSON object"));
    EXPECT_TRUE(log.Contains("Audio bank 'nameless.json' has no 'name'"));
    EXPECT_TRUE(log.Contains("Audio bank 'audio/NoSuchBank' was not found"));
}

TEST_F(AudioBankReaderTest, BankDestroysTheEventObjectsItMade) {
    auto bank = Read(R"({"name": "Owned", "kind": "single", "clip": null})");
    // The reference turns false once its object is destroyed, so it can still be asked after the
    // bank is gone, when a raw pointer would dangle.
    Engine::Ref<Engine::GameObject> object = bank->Events()[0]->gameObject();
    ASSERT_TRUE(object);
    bank.reset();
    EXPECT_FALSE(object);
}

TEST_F(AudioBankReaderTest, MusicIsCheckedAtLoadAndMadeOnFirstUseWithTheSameSamples) {
    // At tempo 240 a beat lasts 0.25 s, and the four steps of the pattern fill one beat. Repeated
    // 24 times that makes the 6 s checked for the longer piece.
    const std::string loop =
        R"({"sampleRate": 8000, "pattern": {"tempo": 240, "tracks": [{"hits": "x.x.",
            "instrument": {"wave": "square", "note": "C4", "duration": 0.02}}]}})";
    // The same loop played 24 times over: six seconds, longer than an event keeps.
    const std::string piece =
        R"({"sampleRate": 8000, "pattern": {"tempo": 240, "repeats": 24, "tracks": [{"hits": "x.x.",
            "instrument": {"wave": "square", "note": "C4", "duration": 0.02}}]}})";
    LogCapture log;
    // Two good events surround two faulty ones. Broken holds a mark that is no step, and Endless
    // asks for 4096 steps 256 times over, 1,048,576 in all, which exceeds the 120 s limit named in
    // the log.
    auto bank =
        Read(R"({"name": "Loop", "kind": "single", "source": {"loop": true}, "clip": )" + loop +
             R"(}, {"name": "Broken", "kind": "single", "clip": {"pattern": {"tracks": [{"hits": "x?"}]}}},
                        {"name": "Endless", "kind": "single", "clip": {"song": {"patterns": {"p": {"hits": "x", "steps": 4096}},
                         "sections": {"A": ["p"]}, "arrangement": [{"section": "A", "repeats": 256}]}}},
                        {"name": "Piece", "kind": "single", "clip": )" +
             piece + "}");
    ASSERT_NE(bank, nullptr);
    // Bad music is found while the bank loads, without rendering it, and skipped like any bad event.
    ASSERT_EQ(bank->Events().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "'?' is not a step mark"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "event 'Broken' skipped"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "event 'Endless' skipped"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "more than 120 s"), 1);

    // Skipped events leave no gap in the list: Piece was written fourth but stands at index 1.
    auto* ev = dynamic_cast<Events::SingleAudioEvent*>(bank->Events()[0].get());
    auto* pieceEvent = dynamic_cast<Events::SingleAudioEvent*>(bank->Events()[1].get());
    ASSERT_NE(ev, nullptr);
    ASSERT_NE(pieceEvent, nullptr);
    // Pattern music is deferred, unlike the voice recipe in the first test, whose clip is set at
    // load. For a deferred event m_Clip stays null, so code that needs the sound has to ask
    // GetClip.
    EXPECT_TRUE(ev->deferred());
    EXPECT_EQ(ev->m_Clip, nullptr) << "nothing made at load";

    auto clip = ev->GetClip();
    // Renders the same text directly as a reference. The data is compared for exact equality, so
    // the deferred path has to give the very same floats.
    const auto eager = Engine::Synthesizer::RenderText(loop, "Bank/Loop");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(eager, nullptr);
    EXPECT_EQ(clip->samples(), eager->samples());
    // This check has to come before data() is read, because reading is what brings the samples in.
    // The samples() call above did not.
    EXPECT_FALSE(clip->loaded()) << "offline and unheard: its samples wait for a reader";
    EXPECT_EQ(clip->data(), eager->data());
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_TRUE(ev->AudioSource()->loop);

    // A short loop (heard on and off, as an obstacle's) stays with the event, so it is made once.
    const std::weak_ptr<Engine::AudioClip> weak = clip;
    clip.reset();
    const auto kept = ev->GetClip();
    // A weak pointer expires with the last owner, so the event itself must have held the clip
    // across the reset. Had it let go, GetClip would have built a new clip that this pointer
    // cannot see.
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(kept, weak.lock());

    // A long piece gives its memory back once nothing plays or holds it, and is made again alike.
    auto first = pieceEvent->GetClip();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->length(), 6.0f, 1e-3f);
    // The event finds the piece again without owning it: the same clip is returned while the test
    // holds it, yet it expires below as soon as the test lets go.
    EXPECT_EQ(pieceEvent->GetClip(), first) << "made once while it is held";
    // This is a copy, since the clip's own samples disappear with it on the reset.
    const std::vector<float> samples = first->data();
    const std::weak_ptr<Engine::AudioClip> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    const auto again = pieceEvent->GetClip();
    ASSERT_NE(again, nullptr);
    // The piece was rendered a second time, so rendering has to be repeatable down to the sample.
    EXPECT_EQ(again->data(), samples);
    EXPECT_TRUE(pieceEvent->deferred());
}
