// Persistent models in a real stored-settings file: the stored form, never-written and corrupt keys,
// explicit saves, and saving on loss of focus only when asked to.
#include "persistence/PersistentModel.h"
#include "engine/base/Log.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/SaveDataModel.h"
#include "support/CommittedPrefs.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using Corvane::Persistence::Base64;
using Corvane::Persistence::Json;
using Corvane::Persistence::PersistentModel;
using Engine::PlayerPrefs;

namespace {

// Runs a small record through a persistent model and checks both what PlayerPrefs returns and what
// has reached the settings file. The model loads in its constructor, falls back to a default
// record when the key is absent or unreadable, and writes on Save() or, with auto save on, at loss
// of focus. The two JSON functions define the stored form, so the literals in the tests depend on
// them. Auto save goes through the pause and focus relay, which needs a running runtime.
struct Record {
    std::string Id = "none";
    std::vector<int> Values;
    int64_t Timestamp = 0;
};
void to_json(Json& j, const Record& r) {
    j = Json{{"Id", r.Id}, {"Values", r.Values}, {"Timestamp", r.Timestamp}};
}
// A missing member or a value of the wrong type makes at() or get_to() throw. That is how valid
// JSON of the wrong shape, such as [1,2,3], is turned down by the model.
void from_json(const Json& j, Record& r) {
    j.at("Id").get_to(r.Id);
    j.at("Values").get_to(r.Values);
    j.at("Timestamp").get_to(r.Timestamp);
}

class PersistentModelTest : public Testing::EngineTest {
protected:
    // Looks at the settings file through a separate reader rather than through PlayerPrefs, so a
    // test can tell a flushed value from one that is merely set. An absent key gives nullopt.
    std::optional<std::string> Committed(const std::string& key) const {
        return Testing::CommittedPrefs(prefs.prefsPath()).Get(key);
    }
    // As a member of the derived fixture, it is built after the engine base and destroyed before
    // it.
    Testing::TempPrefs prefs;
};

} // namespace

TEST_F(PersistentModelTest, StoresBase64OfCompactJsonWithMembersInDeclaredOrder) {
    PersistentModel<Record> model("stats_default");
    model.Data().Id = "default";
    model.Data().Values = {1, 2};
    model.Data().Timestamp = 5;
    model.Save();
    // Comparing the encoded text makes the test strict: a space, a renamed member or another
    // member order gives different Base64 and fails.
    const std::string expected = Base64::Encode(R"({"Id":"default","Values":[1,2],"Timestamp":5})");
    EXPECT_EQ(PlayerPrefs::GetString("stats_default"), expected);
    EXPECT_EQ(Committed("stats_default"), expected) << "Save flushes the store";

    // The second model is built after the store is reopened, so its values have to come from what
    // Save() committed.
    prefs.Reopen();
    PersistentModel<Record> again("stats_default");
    EXPECT_EQ(again.Data().Id, "default");
    EXPECT_EQ(again.Data().Values, (std::vector<int>{1, 2}));
    EXPECT_EQ(again.Data().Timestamp, 5);
}

TEST_F(PersistentModelTest, SaveDataModelIsAnEmptyObjectUnderGamedata) {
    PersistentModel<Plonkett::SaveDataModel> model(Plonkett::SaveDataModel::PREFS_KEY);
    EXPECT_EQ(model.Key(), "gamedata");
    model.Save();
    EXPECT_EQ(Committed("gamedata"), "e30="); // Base64 of "{}"
    EXPECT_EQ(std::string(Plonkett::PlayerPrefIds::InGameFlag), "currentscreenid");
    EXPECT_EQ(std::string(Plonkett::PlayerPrefIds::CurrentLevelId), "currentlevelid");
}

TEST_F(PersistentModelTest, NeverWrittenKeyGivesADefaultRecordAndWritesNothing) {
    PersistentModel<Record> model("fresh");
    EXPECT_EQ(model.Data().Id, "none");
    EXPECT_TRUE(model.Data().Values.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
    // Auto save is off by default, so loss of focus should write nothing. The explicit flush that
    // follows would commit a pending write if the model had made one, which is why the zero count
    // is meaningful.
    runtime.SendApplicationFocus(false);
    PlayerPrefs::Save();
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Count(), 0);
}

struct CorruptText {
    const char* name;
    std::string stored;
};

// GoogleTest finds this overload by argument type and prints the short case name in failure
// messages instead of a dump of the struct.
void PrintTo(const CorruptText& c, std::ostream* os) {
    *os << c.name;
}

class PersistentModelCorrupt : public PersistentModelTest,
                               public ::testing::WithParamInterface<CorruptText> {};

TEST_P(PersistentModelCorrupt, GivesADefaultRecordAndStaysUntilTheNextSave) {
    const std::string stored = GetParam().stored;
    // The bad text has to be in place before the model is built, because the constructor does the
    // reading.
    PlayerPrefs::SetString("rec", stored);
    PlayerPrefs::Save();
    Engine::LogCapture log;
    PersistentModel<Record> model("rec");
    EXPECT_EQ(model.Data().Id, "none");
    EXPECT_TRUE(model.Data().Values.empty());
    EXPECT_TRUE(log.entries().empty()) << "nothing is reported";
    // Neither a focus loss without auto save nor another load may replace the bad text, in the
    // live store or in the file. The data stays there until someone saves on purpose.
    runtime.SendApplicationFocus(false);
    model.Load();
    EXPECT_EQ(PlayerPrefs::GetString("rec"), stored);
    EXPECT_EQ(Committed("rec"), stored);

    model.Data().Id = "repaired";
    model.Save();
    PersistentModel<Record> reread("rec");
    EXPECT_EQ(reread.Data().Id, "repaired");
}

// The texts fail at different stages: Base64 decoding, JSON parsing, then conversion to a record.
// "e30" is the encoding of "{}" without its padding character, so it has a bad length. In the last
// case the broken bytes stand outside any JSON string, so the text does not parse. The names
// become part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Texts, PersistentModelCorrupt,
    ::testing::Values(CorruptText{"NotBase64", "%%not base64%%"}, CorruptText{"BadLength", "e30"},
                      CorruptText{"NotJson", Base64::Encode("not json at all")},
                      CorruptText{"TruncatedJson", Base64::Encode(R"({"Id":"x","Values":[1)")},
                      CorruptText{"NotARecord", Base64::Encode("[1,2,3]")},
                      CorruptText{"WrongMemberType", Base64::Encode(R"({"Id":5,"Values":[],"Timestamp":0})")},
                      CorruptText{"InvalidUtf8", Base64::Encode("\xff\xfe{}")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersistentModelTest, InvalidUtf8InsideTextReadsAsReplacementCharacters) {
    PlayerPrefs::SetString("rec", Base64::Encode("{\"Id\":\"a\xff\",\"Values\":[],\"Timestamp\":1}"));
    PersistentModel<Record> model("rec");
    // Inside a string a broken byte costs one character and not the whole record: 0xff becomes
    // U+FFFD, whose UTF-8 form is EF BF BD, and the "a" before it survives.
    EXPECT_EQ(model.Data().Id, "a\xEF\xBF\xBD");
    model.Data().Id = "b\xc3"; // a broken sequence in memory is written as U+FFFD, not a failure
    model.Save();
    model.Load();
    EXPECT_EQ(model.Data().Id, "b\xEF\xBF\xBD");
}

TEST_F(PersistentModelTest, LoadDiscardsUnsavedChanges) {
    PersistentModel<Record> model("rec");
    model.Data().Id = "saved";
    model.Save();
    model.Data().Id = "unsaved";
    model.Load();
    EXPECT_EQ(model.Data().Id, "saved");
}

TEST_F(PersistentModelTest, FocusLossSavesOnlyWithAutoSave) {
    PersistentModel<Record> manual("manual");
    PersistentModel<Record> automatic("auto", true);
    manual.Data().Id = "m";
    automatic.Data().Id = "a1";

    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    runtime.SendApplicationFocus(true);
    // HasKey asks the live store, so this would also catch a write that was made but not flushed.
    EXPECT_FALSE(PlayerPrefs::HasKey("auto")) << "pause, resume and focus gain write nothing";

    runtime.SendApplicationFocus(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("manual"));
    EXPECT_EQ(Committed("manual"), std::nullopt);
    const std::string first = Base64::Encode(R"({"Id":"a1","Values":[],"Timestamp":0})");
    EXPECT_EQ(Committed("auto"), first) << "written and flushed";

    automatic.Data().Id = "a2";
    // Regaining focus must leave the file at a1 although memory already holds a2; the next loss of
    // focus writes a2.
    runtime.SendApplicationFocus(true);
    EXPECT_EQ(Committed("auto"), first);
    runtime.SendApplicationFocus(false);
    EXPECT_EQ(Committed("auto"), Base64::Encode(R"({"Id":"a2","Values":[],"Timestamp":0})"));
}

TEST_F(PersistentModelTest, AModelGoneBeforeTheRelayIsNoLongerCalled) {
    auto* relay = Corvane::Persistence::PersistentDataHelper::Instance();
    {
        // The inner scope ends the model's life while the relay lives on. The model has to take
        // its handler off the relay when it is destroyed, or the focus message below would call
        // into a dead object.
        PersistentModel<Record> model("short", true);
        EXPECT_EQ(relay->OnApplicationFocusEvent.Count(), 1u);
    }
    EXPECT_EQ(relay->OnApplicationFocusEvent.Count(), 0u);
    runtime.SendApplicationFocus(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("short"));
}

// Uses plain TEST and not the engine fixture, so no runtime exists and the relay's Instance()
// gives null. A model asked to auto save must cope with that: it still loads and saves explicitly,
// and logs no error.
TEST(PersistentModelWithoutRuntime, LoadsAndSavesButHasNoRelay) {
    Testing::TempPrefs prefs;
    Engine::LogCapture log;
    ASSERT_EQ(Engine::Runtime::current(), nullptr);
    EXPECT_EQ(Corvane::Persistence::PersistentDataHelper::Instance(), nullptr);
    PersistentModel<Record> model("early", true);
    model.Data().Id = "x";
    model.Save();
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Get("early"),
              Base64::Encode(R"({"Id":"x","Values":[],"Timestamp":0})"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}
