// Stored profiles with one bad member: the rest is kept, the bad member is named in the log, and a copy
// of the stored text survives the next save. Records that cannot be read at all are copied too.
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/StatsFixture.h"
#include "persistence/Base64.h"
#include "persistence/StatsRecordReader.h"
#include "support/CommittedPrefs.h"
#include <string>

using Corvane::Persistence::Base64;
using Corvane::Persistence::StatsRecordReader;

namespace {

// Builds stored profile text with one part spoilt at a time and looks for copies in the prefs file
// itself. The base class drops the models before and after each test, so a model is read from the
// store only when a test first asks for one.
class StatsRecordTest : public Testing::StatsTest {
protected:
    // The defaults form a readable record. Each text field is a raw JSON fragment, so a case can
    // swap in a value of the wrong type without breaking the JSON around it.
    struct Record {
        std::string values = R"("lvl_Original_hs":4321,"lus_Pinball":1)";
        std::string stamp = R"("2026-12-01T10:00:00Z")";
        std::string tables = R"({"Original":[4321,690]})";
        // When false, values goes in without braces, which lets a case make the whole Values
        // member a string.
        bool valuesIsObject = true;
        std::string Text() const {
            const std::string v = valuesIsObject ? "{" + values + "}" : values;
            return Base64::Encode(R"({"Id":"default","Values":)" + v + R"(,"Timestamp":)" + stamp +
                                  R"(,"HighScoreTables":)" + tables + "}");
        }
    };
    // Pairs of key and stored text, read through the prefs path and not through PlayerPrefs, so
    // call it after a save.
    std::vector<std::pair<std::string, std::string>> Copies() const {
        return Testing::CommittedPrefs(prefs.prefsPath()).Like("unreadable_stats_default_%");
    }
};

TEST_F(StatsRecordTest, OneBadMemberIsSkippedNamedAndKeptAsACopy) {
    struct Case {
        const char* member; // as named in the log
        Record record;
    };
    // The extra text must begin with a comma, because it is appended to the two good members,
    // which stay in place.
    auto values = [](const char* extra) {
        Record r;
        r.values += extra;
        return r;
    };
    Record badStamp, stringTable, badScore, stringValues;
    badStamp.stamp = R"("yesterday")";
    stringTable.tables = R"({"Original":[4321,690],"Dark":"lots"})";
    badScore.tables = R"({"Original":[4321,690],"Dark":[10,"x"]})";
    stringValues.values = R"("lost")";
    stringValues.valuesIsObject = false;
    // The numbers mark the edges of what a value may be: 4294967295 is above the 32-bit signed
    // maximum of 2147483647, 2.5 is not whole and -3 is below zero. The reader test at the end
    // shows 2147483647, 0 and 7.0 being accepted.
    const Case cases[] = {
        {"Values/nol", values(R"(,"nol":"5")")},
        {"Values/nol", values(R"(,"nol":null)")},
        {"Values/nol", values(R"(,"nol":1e10)")},
        {"Values/nol", values(R"(,"nol":4294967295)")},
        {"Values/nol", values(R"(,"nol":2.5)")},
        {"Values/nol", values(R"(,"nol":-3)")},
        {"Values/nol", values(R"(,"nol":{"a":1})")},
        {"Timestamp", badStamp},
        {"HighScoreTables/Dark", stringTable},
        {"HighScoreTables/Dark", badScore},
        {"Values", stringValues},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string stored = c.record.Text();
        Engine::PlayerPrefs::SetString("stats_default", stored);
        Engine::PlayerPrefs::Save();
        // The text must be stored before the models are dropped, and the log capture must exist
        // before CurrentModel, since that call does the reading and logs the warnings.
        Restart();
        Engine::LogCapture log;
        StatsData::StatsModel& model = StatsData::CurrentModel();
        // Only the last case loses all of Values; both lookups then give 0, while the Original
        // scores still come through from their own member.
        const bool valuesKept = c.record.valuesIsObject;
        EXPECT_EQ(model.Get("lvl_Original_hs"), valuesKept ? 4321 : 0);
        EXPECT_EQ(model.Get("lus_Pinball"), valuesKept ? 1 : 0);
        EXPECT_FALSE(model.Values.Contains("nol"));
        EXPECT_EQ(model.GetHighScores("Original"), (std::vector<int32_t>{4321, 690}));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, std::string("skipped ") + c.member), 1);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "kept a copy"), 1);

        // This save replaces the spoilt text under stats_default, so from here the copy is the
        // only place that still holds it.
        StatsData::SaveCurrent();
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].second, stored) << "the copy outlives the save";
        Testing::CommittedPrefs committed(prefs.prefsPath());
        EXPECT_NE(committed.Get("stats_default"), stored) << "the readable part is saved";
        // Clears this case's copy too; otherwise the next case would find two and fail the size
        // check.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
    }
}

TEST_F(StatsRecordTest, AWholeRecordThatCannotBeReadIsCopiedOnceAndANewProfileStarts) {
    int created = 0;
    // The hook puts 5 into each new profile, so reading 5 below proves that a new model was
    // created.
    StatsData::OnCreateModel = [&](StatsData::StatsModel& m) {
        ++created;
        m.Set("nol", 5);
    };
    // Each text fails at a later stage: decoding, parsing, and then the root, which is an array
    // and not an object.
    for (const char* broken : {"not base64!", "bm90IGpzb24=" /* not json */, "WzEsMl0=" /* [1,2] */}) {
        SCOPED_TRACE(broken);
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString("stats_default", broken);
        Engine::PlayerPrefs::Save();
        Restart();
        Engine::LogCapture log;
        EXPECT_EQ(StatsData::Get("nol"), 5);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "cannot be read"), 1);
        StatsData::GetModel("other"); // a second look at the same text adds no second copy
        // SaveCurrent has not run yet, so the broken text is still stored and the next Get has to
        // read it again. One copy must remain after both reads.
        Restart();
        StatsData::Get("nol");
        StatsData::SaveCurrent();
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].second, broken);
    }
    // Three texts with two creations each: the first Get and the Get after Restart.
    // GetModel("other") adds none.
    EXPECT_EQ(created, 6);
}

TEST(StatsRecordReader, ScoresAreOrderedAndCutAndUnknownMembersIgnored) {
    // This goes straight to the reader with plain JSON. The text has no Id, so "p" comes from the
    // second argument, and of the six scores the lowest, 1, is cut to leave five.
    const auto record = StatsRecordReader::FromJsonText(
        R"({"Values":{"a":2147483647,"b":0,"c":7.0},"HighScoreTables":{"T":[1,9,3,7,5,8]},"x":[[1]]})", "p");
    ASSERT_TRUE(record.whole()) << (record.skipped.empty() ? record.failure : record.skipped[0]);
    EXPECT_EQ(record.model->Id, "p");
    EXPECT_EQ(record.model->Get("a"), 2147483647);
    EXPECT_EQ(record.model->Get("c"), 7);
    EXPECT_EQ(record.model->GetHighScores("T"), (std::vector<int32_t>{9, 8, 7, 5, 3}));
    // Neither text yields a model: a hundred nested arrays, and a complete object with more text
    // after it.
    EXPECT_FALSE(StatsRecordReader::FromJsonText(std::string(100, '[') + std::string(100, ']'), "p").model);
    EXPECT_FALSE(StatsRecordReader::FromJsonText(R"({"Values":{"a":1}} trailing)", "p").model);
}

} // namespace
