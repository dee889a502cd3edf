// Stored profiles with one bad member: the rest is kept, the bad member is named in the log, and a copy
// of the stored text survives the next save. Records that cannot be read at all are copied too.
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/StatsFixture.h"
#include "persistence/Base64.h"
#include "persistence/StatsRecordReader.h"
#include "support/CommittedPrefs.h"
#include <fmt/format.h>
#include <functional>
#include <string>

using Corvane::Persistence::Base64;
using Corvane::Persistence::StatsRecordReader;

namespace {

class StatsRecordTest : public Testing::StatsTest {
protected:
    struct Record {
        std::string values = R"("lvl_Original_hs":4321,"lus_Pinball":1)";
        std::string stamp = R"("2026-12-01T10:00:00Z")";
        std::string tables = R"({"Original":[4321,690]})";
        bool valuesIsObject = true;
        std::string Text() const {
            const std::string v = valuesIsObject ? "{" + values + "}" : values;
            return Base64::Encode(R"({"Id":"default","Values":)" + v + R"(,"Timestamp":)" + stamp +
                                  R"(,"HighScoreTables":)" + tables + "}");
        }
    };
    std::vector<std::pair<std::string, std::string>> Copies() const {
        return Testing::CommittedPrefs(prefs.prefsPath()).Like("unreadable_stats_default_%");
    }
};

TEST_F(StatsRecordTest, OneBadMemberIsSkippedNamedAndKeptAsACopy) {
    struct Case {
        const char* member; // as named in the log
        Record record;
    };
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
    const Case cases[] = {
        {"Values/nol", values(R"(,"nol":"5")")},
        {"Values/nol", values(R"(,"nol":null)")},
        {"Values/nol", values(R"(,"nol":2.5)")},
        {"Values/nol", values(R"(,"nol":true)")},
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
        Restart();
        Engine::LogCapture log;
        StatsData::StatsModel& model = StatsData::CurrentModel();
        const bool valuesKept = c.record.valuesIsObject;
        EXPECT_EQ(model.Get("lvl_Original_hs"), valuesKept ? 4321 : 0);
        EXPECT_EQ(model.Get("lus_Pinball"), valuesKept ? 1 : 0);
        EXPECT_FALSE(model.Values.Contains("nol"));
        EXPECT_EQ(model.GetHighScores("Original"), (std::vector<int32_t>{4321, 690}));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, std::string("skipped ") + c.member), 1);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "kept a copy"), 1);

        StatsData::SaveCurrent();
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].second, stored) << "the copy outlives the save";
        Testing::CommittedPrefs committed(prefs.prefsPath());
        EXPECT_NE(committed.Get("stats_default"), stored) << "the readable part is saved";
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
    }
}

TEST_F(StatsRecordTest, AWholeRecordThatCannotBeReadIsCopiedOnceAndANewProfileStarts) {
    int created = 0;
    StatsData::OnCreateModel = [&](StatsData::StatsModel& m) {
        ++created;
        m.Set("nol", 5);
    };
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
        Restart();
        StatsData::Get("nol");
        StatsData::SaveCurrent();
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].second, broken);
    }
    EXPECT_EQ(created, 6);
}

// A profile row of the wrong kind (a number, or bytes that are not a record) is kept aside like an
// unreadable record, logged, and the player is told once; bytes that hold a record are read.
TEST_F(StatsRecordTest, AProfileRowOfTheWrongKindIsKeptAsideLoggedAndToldOnce) {
    StatsData::OnCreateModel = [](StatsData::StatsModel& m) { m.Set("nol", 5); };
    const std::string good = Record().Text();
    struct Case {
        const char* name;
        std::function<void()> store;
        const char* logged;
        std::string copy; // the copy's text; empty when the row is read
    };
    auto blob = [this](const std::string& bytes) {
        return [this, bytes] {
            Engine::PlayerPrefs::Close();
            Testing::WriteRow(prefs.prefsPath(), "stats_default", bytes);
            Engine::PlayerPrefs::Open(prefs.prefsPath());
        };
    };
    const Case cases[] = {
        {"integer", [] { Engine::PlayerPrefs::SetInt("stats_default", 5); },
         "stored as the number 5, not as text", "5"},
        {"real", [] { Engine::PlayerPrefs::SetFloat("stats_default", 0.5f); }, "stored as the number 0.5",
         "0.5"},
        {"bytes", blob(std::string("\x00\xff\x01", 3)), "holds bytes, not text",
         std::string("\x00\xff\x01", 3)},
        {"bytes of a record", blob(good), "holds bytes, not text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        Engine::LogCapture log;
        c.store();
        Engine::PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(StatsData::Get("lvl_Original_hs"), c.copy.empty() ? 4321 : 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "cannot be read"), c.copy.empty() ? 0 : 1);
        EXPECT_TRUE(log.Contains(c.logged));
        const std::optional<std::string> notice = StatsData::TakeProfileResetNotice();
        EXPECT_EQ(notice.has_value(), !c.copy.empty());
        EXPECT_FALSE(StatsData::TakeProfileResetNotice()) << "told once";
        if (c.copy.empty()) continue;
        EXPECT_EQ(StatsData::Get("nol"), 5) << "a new profile";
        EXPECT_EQ(Engine::PlayerPrefs::GetString(*notice), c.copy);
        StatsData::SaveCurrent();
        EXPECT_EQ(Copies().size(), 1u);
        Restart();
        EXPECT_EQ(StatsData::Get("nol"), 5);
        EXPECT_FALSE(StatsData::TakeProfileResetNotice()) << "the new profile reads back whole";
    }
}

TEST(StatsRecordReader, ScoresAreOrderedAndCutAndUnknownMembersIgnored) {
    const auto record = StatsRecordReader::FromJsonText(
        R"({"Values":{"a":2147483647,"b":0,"c":7.0},"HighScoreTables":{"T":[1,9,3,7,5,8]},"x":[[1]]})", "p");
    ASSERT_TRUE(record.whole()) << (record.skipped.empty() ? record.failure : record.skipped[0]);
    EXPECT_EQ(record.model->Id, "p");
    EXPECT_EQ(record.model->Get("a"), 2147483647);
    EXPECT_EQ(record.model->Get("c"), 7);
    EXPECT_EQ(record.model->GetHighScores("T"), (std::vector<int32_t>{9, 8, 7, 5, 3}));
    EXPECT_FALSE(StatsRecordReader::FromJsonText(std::string(100, '[') + std::string(100, ']'), "p").model);
}

// Damage that leaves the entries their shape costs only the entries it touches.
TEST(StatsRecordReader, JsonDamageIsReadAroundEntryByEntry) {
    struct Case {
        const char* json;
        std::vector<std::pair<const char*, int32_t>> stats;
        std::vector<int32_t> original; // the "Original" table
        std::vector<int32_t> dark;
    };
    const Case cases[] = {
        {R"({"Values":{"a":1}} trailing)", {{"a", 1}}, {}, {}},
        {R"({"Id":"default","Values":{"a":1,"b":2#,"c":3},"HighScoreTables":{"Original":[9,8]}})",
         {{"a", 1}, {"c", 3}},
         {9, 8},
         {}},
        {R"({"Values":{"a":1,"b":2,"c":3},"HighScoreTables":{"Original":[9,8,7],"Dark":[5]}})",
         {{"a", 1}, {"c", 3}},
         {9, 7},
         {5}},
        {R"({"Values":{"a":1,"c":3,"HighScoreTables":{"Original":[900,69x0,4],"Dark":[50,40]}})",
         {{"a", 1}, {"c", 3}},
         {900, 4},
         {50, 40}},
        {R"({"Values":{"a":1},"HighScoreTables":{"Origal":[1],"Dark":[50,40],"Original":[7,)",
         {{"a", 1}},
         {7},
         {50, 40}},
        {R"({"Values":{"a":1,"c":3},"HighScoreTables":{"Original":[900,4,"Dark":[50]}})",
         {{"a", 1}, {"c", 3}},
         {900, 4},
         {50}},
    };
    for (const Case& c : cases) {
        const auto record = StatsRecordReader::FromJsonText(c.json, "default");
        ASSERT_TRUE(record.model) << c.json << ": " << record.failure;
        EXPECT_FALSE(record.whole()) << c.json;
        EXPECT_EQ(record.model->Values.size(), c.stats.size()) << c.json;
        for (const auto& [stat, value] : c.stats)
            EXPECT_EQ(record.model->Get(stat), value) << c.json << " " << stat;
        EXPECT_EQ(record.model->GetHighScores("Original"), c.original) << c.json;
        EXPECT_EQ(record.model->GetHighScores("Dark"), c.dark) << c.json;
    }
    for (const char* hopeless : {"not json", "{\"Id\":\"x\",", "{\"Values\":{\"a\":\x1A}}"})
        EXPECT_FALSE(StatsRecordReader::FromJsonText(hopeless, "p").model) << hopeless;
}

TEST(StatsRecordReader, StatsOutOfRangeAreHeldToItAndOnlyBadScoresLeaveATable) {
    const auto record =
        StatsRecordReader::FromJsonText(R"({"Values":{"nol":-3,"ld":4294967295,"big":1e10,"ok":5},)"
                                        R"("HighScoreTables":{"Original":[4321,-5,"x",1e10,690,null,2.5]}})",
                                        "p");
    ASSERT_TRUE(record.model);
    EXPECT_EQ(record.model->Get("nol"), 0);
    EXPECT_EQ(record.model->Get("ld"), 2147483647);
    EXPECT_EQ(record.model->Get("big"), 2147483647);
    EXPECT_EQ(record.model->Get("ok"), 5);
    EXPECT_EQ(record.model->GetHighScores("Original"), (std::vector<int32_t>{4321, 690}));
    std::vector<std::string> named;
    for (const std::string& line : record.skipped)
        named.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(named, (std::vector<std::string>{"Values/nol", "Values/ld", "Values/big",
                                               "HighScoreTables/Original[1]", "HighScoreTables/Original[2]",
                                               "HighScoreTables/Original[3]", "HighScoreTables/Original[5]",
                                               "HighScoreTables/Original[6]"}));
}

// One character of the stored text damaged at every place in turn, and characters added: no stat ever
// reads a wrong value, and damage inside the stats costs at most the two entries beside it.
TEST(StatsRecordReader, Base64DamageIsDecodedAround) {
    std::string values, json;
    for (int i = 0; i < 20; ++i)
        values += fmt::format("{}\"stat{:02}\":{}", i ? "," : "", i, 1000 + i * 37);
    json = R"({"Id":"default","Values":{)" + values +
           R"(},"Timestamp":"2026-12-01T10:00:00Z","HighScoreTables":{"Original":[4321,690]}})";
    const std::string stored = Base64::Encode(json);
    const size_t bodyStart = json.find('{', json.find("Values")) + 1, bodyEnd = json.find('}');
    for (size_t at = 0; at < stored.size(); ++at) {
        const size_t firstByte = at * 6 / 8, lastByte = (at * 6 + 5) / 8;
        std::string damaged = stored;
        damaged[at] = '*';
        const auto record = StatsRecordReader::FromStoredText(damaged, "default");
        if (firstByte < bodyStart || lastByte >= bodyEnd) continue; // the record's frame: judged below
        ASSERT_TRUE(record.model) << "damage at " << at << ": " << record.failure;
        EXPECT_FALSE(record.whole());
        EXPECT_GE(record.model->Values.size(), 18u) << "damage at " << at;
        for (int i = 0; i < 20; ++i) {
            if (const int32_t* v = record.model->Values.Find(fmt::format("stat{:02}", i))) {
                EXPECT_EQ(*v, 1000 + i * 37) << "damage at " << at;
            }
        }
        EXPECT_EQ(record.model->GetHighScores("Original"), (std::vector<int32_t>{4321, 690}))
            << "damage at " << at;
    }
    std::string added = stored;
    added.insert(40, "\n");
    added.insert(7, "!");
    const auto record = StatsRecordReader::FromStoredText(added, "default");
    ASSERT_TRUE(record.model) << record.failure;
    EXPECT_EQ(record.model->Values.size(), 20u);
    EXPECT_EQ(record.model->Get("stat19"), 1000 + 19 * 37);
    ASSERT_FALSE(record.skipped.empty());
    EXPECT_NE(record.skipped[0].find("2 bad character(s)"), std::string::npos) << record.skipped[0];
}

} // namespace
