// The player's progress: named 32-bit stats, achievements with milestone events and per-level top-five
// high-score tables, kept in a stats model stored as Base64 of its compact JSON under "stats_<id>".
// StatsData is the static facade game code goes through; it saves the current model when the
// application loses focus, and never otherwise.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "persistence/CaseInsensitiveMap.h"
#include "persistence/PersistentModel.h"
#include "persistence/UtcTimestamp.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Persistence {

class PersistentDataHelper;

class StatsData {
public:
    /// Step, in percent of completion, at which an achievement raises milestone events.
    enum class AchievementMilestone {
        OnePercent = 1,
        TenPercent = 10,
        TwentyPercent = 20,
        TwentyFivePercent = 25,
        FiftyPercent = 50,
        HundredPercent = 100,
    };

    /// Stat id → threshold, in declaration order (the order numbers the catalogue's achievements).
    using StatThresholds = std::vector<std::pair<std::string, int32_t>>;

    /// An achievement: complete when the stats it watches reach their thresholds.
    struct AchievementModel {
        std::string Id;
        /// Stat ids compared case-sensitively here; the registry files them without regard to case.
        StatThresholds Stats;
        AchievementMilestone Milestones = AchievementMilestone::HundredPercent;
    };

    using StatChangeEvent = Engine::Event<std::string_view, int32_t>;
    using MilestoneEvent = Engine::Event<const std::string&, double, AchievementMilestone>;

    /// One player profile. Owned by the facade's registry; game code reaches it through StatsData.
    class StatsModel {
    public:
        explicit StatsModel(std::string id);
        StatsModel(const StatsModel&) = delete;
        StatsModel& operator=(const StatsModel&) = delete;

        static constexpr int HighScoreTableLength = 5;

        std::string Id;
        CaseInsensitiveMap<int32_t> Values;
        UtcTimestamp Timestamp;
        CaseInsensitiveMap<std::vector<int32_t>> HighScoreTables;

        /// Raised by every Set, also when the value did not change.
        StatChangeEvent OnStatChange;
        /// Raised when an achievement crosses a milestone step (once per Set, however many it crossed).
        MilestoneEvent OnAchievmentMilestoneReached;

        /// "stats_" followed by the id in lower case.
        std::string PrefsKey() const { return "stats_" + ToLowerAscii(Id); }

        /// The stat, 0 when absent; reading never adds it.
        int32_t Get(std::string_view id) const;
        /// Stores the value (negatives become 0, or 2,147,483,647 below -2^30 as a wrapped sum), raises
        /// OnStatChange and updates the achievements that watch the stat. Returns the stored value.
        int32_t Set(std::string_view id, int32_t value);
        /// Set(Get + value) with 32-bit wrap-around on the sum.
        int32_t Increment(std::string_view id, int32_t value);
        /// Sets the value when it is above the stored one; true when it did.
        bool IfHigher(std::string_view id, int32_t value);

        /// Rank (0-based) the score would take in the table, or -1 when it would not enter.
        int TestScore(std::string_view tableId, int32_t score);
        /// Enters the score; its rank, or -1 (and no change) when it does not make the table.
        int AddScore(std::string_view tableId, int32_t score);
        /// A copy of the table, highest first (an absent table is created empty). A copy, because the
        /// tables live in one vector that moves when another table is added.
        std::vector<int32_t> GetHighScores(std::string_view tableId);

        /// Last computed progress of an achievement in this process, 0 to 1.
        double AchievementProgress(std::string_view achievementId) const;

        /// Stamps the model with the current UTC time and stores it under PrefsKey, without committing.
        void Write();
        /// Write, then commit the store.
        void Save();
        /// The stored text: Base64 of the UTF-8 of the compact JSON.
        std::string ToStoredText() const;
        /// The JSON object in stored member order (Id, Values, Timestamp, HighScoreTables).
        Json ToJson() const;
        /// Reads a stored text; null when it cannot be read at all. Members that cannot be used are
        /// left out (StatsRecordReader says which).
        static std::unique_ptr<StatsModel> FromStoredText(std::string_view text, std::string_view fallbackId);

    private:
        void UpdateProgress(const AchievementModel& achievement);
        std::vector<int32_t>& Table(std::string_view tableId);
        CaseInsensitiveMap<double> mAchievmentProgress;
    };

    static constexpr const char* Default = "default";
    /// A model whose id begins with this is a scratch model (a replay's): it is never saved.
    static constexpr char SCRATCH_PREFIX = '~';
    /// The current model is a scratch model.
    static bool CurrentIsScratch();

    /// Re-raised from the current model.
    static StatChangeEvent OnStatChange;
    static MilestoneEvent OnAchievmentMilestoneReached;
    /// Called for every newly created (not loaded) model before it is registered.
    static std::function<void(StatsModel&)> OnCreateModel;
    /// Called for every model read from storage.
    static std::function<void(StatsModel&)> OnLoadModel;

    /// The current model; the first use selects "default" (loading or creating it).
    static StatsModel& CurrentModel();
    /// Makes the model with this id current, loading or creating it. The previous one is not saved.
    static void SetCurrentModel(std::string_view id);
    /// The registered or stored model with this id; null when neither has it. Never creates one.
    static StatsModel* GetModel(std::string_view id);
    /// Saves the current model, if there is one.
    static void SaveCurrent();
    /// Once after a stored profile could not be read at all and a new one began: the key of the copy
    /// kept of it, so that the player can be told. Nothing at every other call.
    static std::optional<std::string> TakeProfileResetNotice();

    static int32_t Get(std::string_view id) { return CurrentModel().Get(id); }
    static int32_t Set(std::string_view id, int32_t value) { return CurrentModel().Set(id, value); }
    static int32_t Increment(std::string_view id, int32_t value) {
        return CurrentModel().Increment(id, value);
    }
    static bool IfHigher(std::string_view id, int32_t value) { return CurrentModel().IfHigher(id, value); }
    static int TestScore(std::string_view tableId, int32_t score) {
        return CurrentModel().TestScore(tableId, score);
    }
    static int AddScore(std::string_view tableId, int32_t score) {
        return CurrentModel().AddScore(tableId, score);
    }
    static std::vector<int32_t> GetHighScores(std::string_view tableId) {
        return CurrentModel().GetHighScores(tableId);
    }

    /// Registers the achievement under its id and each of its stats. An achievement without stats is
    /// ignored; an id already registered (ignoring case) throws std::invalid_argument and changes nothing.
    static void RegisterAchievement(AchievementModel achievement);
    static void RegisterAchievements(std::vector<AchievementModel> achievements);
    /// The achievements that watch a stat, in registration order.
    static std::vector<std::shared_ptr<const AchievementModel>> AchievementsForStat(std::string_view statId);
    static const AchievementModel* FindAchievement(std::string_view achievementId);

    /// Follows the focus relay of the current runtime (again, after a relay was destroyed). Every
    /// facade call does this; it needs a runtime and does nothing without one.
    static void EnsureFocusRelay();
    /// Forgets every model and the current one, as a new process would (tests; profile tools).
    /// Registered achievements and facade subscribers stay.
    static void ForgetModels();

private:
    static void Select(StatsModel* model);
    static StatsModel& CreateModel(std::string_view id);
};

} // namespace Corvane::Persistence
