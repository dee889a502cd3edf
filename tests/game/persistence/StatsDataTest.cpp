// Stats models: clamping and wrap-around, case-insensitive ids, events, achievements and their milestone
// steps, the high-score table sequence, the stored text (pinned), read-back and saving at loss of focus.
#include "persistence/StatsData.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/StatsFixture.h"
#include "persistence/Base64.h"
#include "support/CommittedPrefs.h"
#include <functional>
#include <limits>
#include <stdexcept>

using Corvane::Persistence::Base64;
using Corvane::Persistence::StatsData;
using Corvane::Persistence::UtcTimestamp;
using Milestone = StatsData::AchievementMilestone;

namespace {

// The tests drive StatsData, a static facade over a current StatsModel that is created or loaded
// at first use. Setting a stat clamps it, raises OnStatChange and evaluates the achievements filed
// under that stat, while scores go into separate tables without a stat event. A model is stored as
// Base64 of its JSON in PlayerPrefs, under "stats_" and its id. Tests of stored data save, call
// the fixture's Restart() to drop the models in memory and read them back; others build a
// StatsModel directly to bypass the facade.
constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();

// Records what the facade raises, in order. Both events are static and the handlers capture this,
// so the destructor must remove them or later tests would call into a dead fixture.
class StatsDataTest : public Testing::StatsTest {
protected:
    struct MilestoneCall {
        std::string id;
        double progress;
        Milestone milestone;
    };
    std::vector<MilestoneCall> milestones;
    std::vector<std::pair<std::string, int32_t>> changes;
    // Declared after the two vectors, so these exist before a handler can write to them.
    Engine::EventToken milestoneToken =
        StatsData::OnAchievmentMilestoneReached.Add([this](const std::string& id, double p, Milestone m) {
            milestones.push_back({id, p, m});
        });
    // The id is copied into a string because a string_view need not outlive the call.
    Engine::EventToken changeToken = StatsData::OnStatChange.Add(
        [this](std::string_view id, int32_t v) { changes.emplace_back(std::string(id), v); });
    ~StatsDataTest() override {
        StatsData::OnAchievmentMilestoneReached.Remove(milestoneToken);
        StatsData::OnStatChange.Remove(changeToken);
    }
};

TEST_F(StatsDataTest, SetClampsNegativesAndTreatsWrappedSumsAsTheMaximum) {
    struct Case {
        int32_t value;
        int32_t stored;
    };
    // Values from -2^30 up to -1 become 0; anything lower is taken for a sum that ran past the top
    // and becomes the maximum.
    const Case cases[] = {{-5, 0},
                          {-1073741824, 0}, // -2^30 itself is not below the limit
                          {-1073741825, INT_MAX32},
                          {std::numeric_limits<int32_t>::min(), INT_MAX32},
                          {0, 0},
                          {7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(StatsData::Set("s", c.value), c.stored) << c.value;
        EXPECT_EQ(StatsData::Get("s"), c.stored) << c.value;
    }
    StatsData::Set("big", INT_MAX32);
    // One past the maximum wraps to -2147483648, which lies below -2^30 and so counts as the
    // maximum.
    EXPECT_EQ(StatsData::Increment("big", 1), INT_MAX32);
    StatsData::Set("few", 1);
    EXPECT_EQ(StatsData::Increment("few", -3), 0) << "a continue never drives a stat below zero";
}

TEST_F(StatsDataTest, ReadingDoesNotCreateAndIdsIgnoreCase) {
    EXPECT_EQ(StatsData::Get("never"), 0);
    // Get answers 0 for an unknown id without adding an entry, so mere reads do not grow the
    // stored text.
    EXPECT_FALSE(StatsData::CurrentModel().Values.Contains("never"));
    StatsData::Set("lvl_Pinball_obsd", 4);
    EXPECT_EQ(StatsData::Get("LVL_PINBALL_OBSD"), 4);
    StatsData::Increment("lvl_pinball_obsd", 2);
    EXPECT_EQ(StatsData::Get("lvl_Pinball_obsd"), 6);
    // Three spellings were used, yet there is one entry.
    ASSERT_EQ(StatsData::CurrentModel().Values.size(), 1u);
    EXPECT_EQ(StatsData::CurrentModel().Values.entries()[0].first, "lvl_Pinball_obsd")
        << "first spelling kept";
}

TEST_F(StatsDataTest, EverySetRaisesButAnEqualIfHigherDoesNot) {
    StatsData::Set("a", 3);
    StatsData::Set("a", 3);
    // IfHigher needs a strictly greater value; an equal or lower one neither stores nor raises.
    EXPECT_FALSE(StatsData::IfHigher("a", 3));
    EXPECT_FALSE(StatsData::IfHigher("a", 2));
    EXPECT_TRUE(StatsData::IfHigher("a", 4));
    // Five calls, three events: both equal Sets and the one successful IfHigher.
    const std::vector<std::pair<std::string, int32_t>> expected{{"a", 3}, {"a", 3}, {"a", 4}};
    EXPECT_EQ(changes, expected);
}

TEST_F(StatsDataTest, MilestoneStepsRaiseOncePerSetAndCompletedAchievementsStop) {
    StatsData::RegisterAchievement({"tenths", {{"steps", 20}}, Milestone::TenPercent});
    StatsData::Set("steps", 7); // 0 → 0.35 crosses three steps: one event
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0].id, "tenths");
    EXPECT_DOUBLE_EQ(milestones[0].progress, 0.35);
    EXPECT_EQ(milestones[0].milestone, Milestone::TenPercent);
    // 7 of 20 is 0.35 again, so no further step is crossed.
    StatsData::Set("steps", 7);
    StatsData::Set("steps", 6); // 0.3 is exactly three steps: not above 0.35's
    EXPECT_EQ(milestones.size(), 1u);
    // 8 of 20 reaches the fourth step.
    StatsData::Set("steps", 8); // 0.3 → 0.4
    ASSERT_EQ(milestones.size(), 2u);
    // 50 of 20 is 2.5, clamped to 1. The six steps from 0.4 up to 1 still raise a single event.
    StatsData::Set("steps", 50);
    ASSERT_EQ(milestones.size(), 3u);
    EXPECT_DOUBLE_EQ(milestones[2].progress, 1.0) << "progress is clamped to 1";
    // If completion could be undone, falling to 0 and rising to 60 would raise a fourth event.
    StatsData::Set("steps", 0);
    StatsData::Set("steps", 60);
    EXPECT_EQ(milestones.size(), 3u) << "a completed achievement is not evaluated again";
}

TEST_F(StatsDataTest, DefaultMilestoneFiresOnCompletionAndZeroThresholdNever) {
    // With no milestone given, progress of 2/3 stays silent and only completion raises.
    StatsData::RegisterAchievement({"whole", {{"w", 3}}});
    // A threshold of 0 leaves progress at 0 instead of dividing by it or counting as complete at
    // once.
    StatsData::RegisterAchievement({"zero", {{"w", 0}}});
    StatsData::Set("w", 2);
    EXPECT_TRUE(milestones.empty());
    EXPECT_NEAR(StatsData::CurrentModel().AchievementProgress("whole"), 2.0 / 3.0, 1e-12);
    // The other spelling still reaches the achievements filed under "w".
    StatsData::Set("W", 3);
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0].id, "whole");
    EXPECT_EQ(StatsData::CurrentModel().AchievementProgress("zero"), 0.0);
}

// A milestone handler that files many new achievements under the stat being walked moves its list; the
// walk goes on over the achievements it started with and leaves the new ones for the next change.
TEST_F(StatsDataTest, AchievementsAddedByAMilestoneHandlerDuringAWalk) {
    StatsData::RegisterAchievement({"first", {{"n", 1}}});
    StatsData::RegisterAchievement({"second", {{"n", 2}}});
    int added = 0;
    const Engine::EventToken token =
        StatsData::OnAchievmentMilestoneReached.Add([&added](const std::string& id, double, Milestone) {
            // Only the completion of "first" adds achievements; a milestone of any other one is
            // ignored.
            if (id != "first") return;
            for (int i = 0; i < 64; ++i)
                StatsData::RegisterAchievement({"late" + std::to_string(added++), {{"n", 4}}});
        });
    // "first" completes at 1 of 1 and its handler adds 64 more. "second" must still be evaluated
    // in the same walk, giving 1 of 2, while the new ones stay at 0.
    StatsData::Set("n", 1);
    // The handler captures the local counter by reference, so it must not outlive this test.
    StatsData::OnAchievmentMilestoneReached.Remove(token);
    EXPECT_EQ(added, 64);
    EXPECT_NEAR(StatsData::CurrentModel().AchievementProgress("second"), 0.5, 1e-12);
    EXPECT_EQ(StatsData::CurrentModel().AchievementProgress("late0"), 0.0);
    // Now the late ones take part: 2 of 4 gives 0.5, down to the last one added.
    StatsData::Set("n", 2);
    EXPECT_NEAR(StatsData::CurrentModel().AchievementProgress("late63"), 0.5, 1e-12);
}

TEST_F(StatsDataTest, DuplicateAchievementIdIsRefusedAndNotFiledUnderItsStats) {
    StatsData::RegisterAchievement({"dup", {{"x", 1}}});
    // Ids are compared without case, and the refusal leaves nothing behind: "y" has no achievement
    // to evaluate.
    EXPECT_THROW(StatsData::RegisterAchievement({"DUP", {{"y", 1}}}), std::invalid_argument);
    EXPECT_TRUE(StatsData::AchievementsForStat("y").empty());
    // An achievement without stats is dropped silently rather than refused with an exception.
    StatsData::RegisterAchievement({"nostats", {}});
    EXPECT_EQ(StatsData::FindAchievement("nostats"), nullptr);
    StatsData::Set("y", 1);
    EXPECT_TRUE(milestones.empty());
}

TEST_F(StatsDataTest, HighScoreTableSequence) {
    // TestScore gives the zero-based place a score would take, or -1 for none. In an empty table
    // even 0 or a negative score takes the first place.
    EXPECT_EQ(StatsData::TestScore("Original", 0), 0);
    EXPECT_EQ(StatsData::TestScore("Original", -9), 0);
    for (int s : {50, 40, 30, 20, 10})
        StatsData::AddScore("Original", s);
    // Equal scores go in ahead of the existing one: a second 10 would take place 4, while 5 would
    // come sixth in a table of five.
    EXPECT_EQ(StatsData::TestScore("Original", 10), 4);
    EXPECT_EQ(StatsData::TestScore("Original", 5), -1);
    EXPECT_EQ(StatsData::AddScore("Original", 5), -1);
    // The new 30 goes in before the old one at place 2 and pushes the 10 out.
    EXPECT_EQ(StatsData::AddScore("ORIGINAL", 30), 2);
    const std::vector<int32_t> expected{50, 40, 30, 30, 20};
    EXPECT_EQ(StatsData::GetHighScores("original"), expected);
    EXPECT_TRUE(changes.empty()) << "scores raise no stat change";
    const auto looked = StatsData::GetHighScores("Dark");
    EXPECT_TRUE(looked.empty());
    EXPECT_TRUE(StatsData::CurrentModel().HighScoreTables.Contains("Dark")) << "looking creates the table";
}

TEST_F(StatsDataTest, AHighScoreTableHeldByACallerSurvivesLookingUpManyOthers) {
    StatsData::AddScore("Original", 70);
    // A reference, not a copy: creating further tables must not move this one's list.
    const auto& held = StatsData::GetHighScores("Original");
    for (int i = 0; i < 40; ++i)
        StatsData::GetHighScores("Other" + std::to_string(i));
    EXPECT_EQ(held, std::vector<int32_t>{70});
}

TEST_F(StatsDataTest, StoredTextIsPinned) {
    // Built without the facade and stamped by hand, so the stored text is the same on every run.
    StatsData::StatsModel model("default");
    model.Set("nol", 5);
    model.Set("lvl_Original_hs", 120);
    // Added in rising order but stored from the highest down.
    model.AddScore("Original", 40);
    model.AddScore("Original", 120);
    // There are ten million ticks in a second, so 1234500 ticks read as .12345, with the trailing
    // zeros dropped.
    model.Timestamp = {63933570615LL * UtcTimestamp::TICKS_PER_SECOND + 1234500};
    EXPECT_EQ(model.ToJson().dump(),
              R"({"Id":"default","Values":{"nol":5,"lvl_Original_hs":120},)"
              R"("Timestamp":"2026-12-22T21:10:15.12345Z","HighScoreTables":{"Original":[120,40]}})");
    EXPECT_EQ(
        model.ToStoredText(),
        "eyJJZCI6ImRlZmF1bHQiLCJWYWx1ZXMiOnsibm9sIjo1LCJsdmxfT3JpZ2luYWxfaHMiOjEyMH0sIlRpbWVzdGFtcCI6IjIwMjYt"
        "MTItMjJUMjE6MTA6MTUuMTIzNDVaIiwiSGlnaFNjb3JlVGFibGVzIjp7Ik9yaWdpbmFsIjpbMTIwLDQwXX19");
    EXPECT_EQ(model.PrefsKey(), "stats_default");
}

TEST_F(StatsDataTest, TimestampTextTable) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // Whole seconds since the start of year 1, the zero point of the ticks.
    const int64_t t = 63933570615LL * UtcTimestamp::TICKS_PER_SECOND;
    // Each row is checked in both directions. The fraction has at most seven digits and vanishes
    // when it is zero; the rows include a leap day and both ends of the range.
    const Case cases[] = {{0, "0001-01-01T00:00:00Z"},
                          {t, "2026-12-22T21:10:15Z"},
                          {t + 1, "2026-12-22T21:10:15.0000001Z"},
                          {t + 5'000'000, "2026-12-22T21:10:15.5Z"},
                          {t + 1'234'567, "2026-12-22T21:10:15.1234567Z"},
                          {UtcTimestamp::UNIX_EPOCH_TICKS + 951782400LL * UtcTimestamp::TICKS_PER_SECOND,
                           "2000-02-29T00:00:00Z"},
                          {UtcTimestamp::MAX_TICKS, "9999-12-31T23:59:59.9999999Z"}};
    for (const Case& c : cases) {
        EXPECT_EQ(UtcTimestamp{c.ticks}.ToRoundTripString(), c.text);
        EXPECT_EQ(UtcTimestamp::Parse(c.text), UtcTimestamp{c.ticks}) << c.text;
    }
    // An offset is converted to UTC: 22:10:15.5 at +01:00 is 21:10:15.5Z.
    EXPECT_EQ(UtcTimestamp::Parse("2026-12-22T22:10:15.5+01:00"), UtcTimestamp{t + 5'000'000});
    // In turn: empty, no time, 29 February outside a leap year, hour 24, a point without digits,
    // trailing text and year 0.
    for (const char* bad : {"", "2026-12-22", "2026-02-29T00:00:00Z", "2026-12-22T24:00:00Z",
                            "2026-12-22T21:10:15.Z", "2026-12-22T21:10:15Zx", "0000-01-01T00:00:00Z"})
        EXPECT_FALSE(UtcTimestamp::Parse(bad)) << bad;
}

TEST_F(StatsDataTest, SavedModelReadsBackWithFreshAchievementProgress) {
    StatsData::RegisterAchievement({"back", {{"b", 2}}});
    StatsData::Set("b", 2);
    StatsData::Set("nol", 3);
    StatsData::AddScore("Pinball", 77);
    ASSERT_EQ(milestones.size(), 1u);
    StatsData::SaveCurrent();
    // SaveCurrent stamps the model, so this is the time that must come back from the stored text.
    const UtcTimestamp saved = StatsData::CurrentModel().Timestamp;
    EXPECT_GT(saved.ticks, 0);

    // Reopening the prefs and restarting leaves the stored text as the only source of the values
    // below.
    prefs.Reopen();
    Restart();
    StatsData::StatsModel& back = StatsData::CurrentModel();
    EXPECT_EQ(back.Get("b"), 2);
    EXPECT_EQ(back.Get("nol"), 3);
    EXPECT_EQ(back.GetHighScores("pinball"), std::vector<int32_t>{77});
    EXPECT_EQ(back.Timestamp, saved);
    // Progress is not part of the stored JSON, so it starts at 0 although "b" already meets its
    // threshold.
    EXPECT_EQ(back.AchievementProgress("back"), 0.0);
    // The same value as before is enough: progress goes from 0 to 1 again, as the achievement is
    // still registered.
    StatsData::Set("b", 2);
    EXPECT_EQ(milestones.size(), 2u) << "after a restart a completed achievement fires again";
}

TEST_F(StatsDataTest, LoadAndCreateCallbacksAndUnreadableText) {
    int created = 0, loaded = 0;
    StatsData::OnCreateModel = [&](StatsData::StatsModel& m) {
        ++created;
        m.Set("nol", 5);
    };
    StatsData::OnLoadModel = [&](StatsData::StatsModel&) { ++loaded; };
    // The first read creates the model, which runs OnCreateModel and yields its 5.
    EXPECT_EQ(StatsData::Get("nol"), 5);
    EXPECT_TRUE(changes.empty()) << "stats set while creating raise no facade events";
    EXPECT_EQ(StatsData::GetModel("DEFAULT"), &StatsData::CurrentModel());
    StatsData::SaveCurrent();
    Restart();
    EXPECT_EQ(StatsData::Get("nol"), 5);
    // After the save the model is loaded, not created, so each callback has run once.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(loaded, 1);

    // Each text fails at a later stage: decoding Base64, parsing JSON, and finding an object at
    // the top level.
    for (const char* broken : {"not base64!", "bm90IGpzb24=" /* "not json" */, "WzFd" /* [1] */}) {
        Engine::PlayerPrefs::SetString("stats_default", broken);
        Restart();
        // GetModel reports damaged text as null and creates nothing; the read of "nol" below is
        // what makes a new model.
        EXPECT_EQ(StatsData::GetModel("default"), nullptr) << broken;
        EXPECT_EQ(Engine::PlayerPrefs::GetString("stats_default"), broken) << "left until the next save";
        EXPECT_EQ(StatsData::Get("nol"), 5) << "a damaged profile restarts with the starting stats";
    }
    // One creation at the start and one for each of the three damaged texts.
    EXPECT_EQ(created, 4);
}

TEST_F(StatsDataTest, ReadingAcceptsAnyMemberOrderAndIgnoresUnknownMembers) {
    const std::string json =
        R"({"HighScoreTables":{"Dark":[9]},"Extra":true,"Values":{"nol":2},"Timestamp":"2020-01-02T03:04:05Z","Id":"Default"})";
    Engine::PlayerPrefs::SetString("stats_default", Base64::Encode(json));
    StatsData::StatsModel* model = StatsData::GetModel("default");
    ASSERT_NE(model, nullptr);
    // The id comes from the stored text, in its own spelling, not from the name asked for.
    EXPECT_EQ(model->Id, "Default");
    EXPECT_EQ(model->Get("nol"), 2);
    EXPECT_EQ(model->GetHighScores("Dark"), std::vector<int32_t>{9});
    EXPECT_EQ(model->Timestamp.ToRoundTripString(), "2020-01-02T03:04:05Z");
}

TEST_F(StatsDataTest, SavesTheCurrentModelOnlyAtLossOfFocus) {
    StatsData::Set("nol", 4);
    // Looks at what was committed to the file; a value held only in memory would not show here.
    const Testing::CommittedPrefs disk(prefs.prefsPath());
    // Gaining focus, pausing, resuming and plain frames must commit nothing.
    runtime.SendApplicationFocus(true);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    Step(3);
    EXPECT_FALSE(disk.Get("stats_default"));
    runtime.SendApplicationFocus(false);
    const auto stored = disk.Get("stats_default");
    ASSERT_TRUE(stored);
    auto model = StatsData::StatsModel::FromStoredText(*stored, "default");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Get("nol"), 4);
    // Saving at loss of focus stamps the time as well.
    EXPECT_NE(model->Timestamp.ticks, 0);
}

TEST_F(StatsDataTest, WriteStoresTheSameTextAsTheJsonWriterForEveryKindOfModel) {
    struct Case {
        const char* name;
        std::function<void(StatsData::StatsModel&)> fill;
    };
    // Write must give the same bytes as ToStoredText for plain models and for names that need
    // escaping or hold invalid UTF-8.
    const Case cases[] = {
        {"fresh", [](StatsData::StatsModel&) {}},
        {"stats and tables",
         [](StatsData::StatsModel& m) {
             m.Set("nol", 5);
             m.Set("lvl_Original_hs", INT_MAX32);
             m.AddScore("Original", 4270);
             m.AddScore("Original", 3640);
             m.GetHighScores("Pinball"); // looked at: an empty table
         }},
        // Texts the JSON writer escapes or replaces go through it.
        {"quote and backslash", [](StatsData::StatsModel& m) { m.Set("a\"b\\c", 1); }},
        {"control and non-ASCII", [](StatsData::StatsModel& m) { m.AddScore("Gr\xc3\xbc\x01\xff", 9); }},
    };
    for (const Case& c : cases) {
        // Converting one side to std::string compares the characters; two const char pointers
        // would compare addresses.
        StatsData::StatsModel model(c.name == std::string("fresh") ? "Default" : "default");
        c.fill(model);
        model.Write();
        // ToStoredText is called after Write, so both texts carry the timestamp the model has by
        // then.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(model.PrefsKey()), model.ToStoredText()) << c.name;
    }
}

} // namespace
