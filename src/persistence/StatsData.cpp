// Stats models, the achievement registry and the facade's choice of the current model.
#include "persistence/StatsData.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/Base64.h"
#include "persistence/PersistentDataHelper.h"
#include "persistence/StatsRecordReader.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Corvane::Persistence {

using AchievementPtr = std::shared_ptr<const StatsData::AchievementModel>;

namespace {

// The process-wide state behind the static facade: loaded models by id, the one in use, and the
// achievements they are measured against. A model is loaded or created into the map, Select makes
// it current and forwards its events to the facade's, and Set on it updates the achievements
// listed under the changed stat. Achievements are independent of models and outlast ForgetModels.
struct Registry {
    CaseInsensitiveMap<std::unique_ptr<StatsData::StatsModel>> models;
    // Points into models and owns nothing, so it must be cleared before its model is removed.
    StatsData::StatsModel* current = nullptr;
    // The two tokens belong to the current model's events. They have to be used for removal on
    // that same model before current changes.
    Engine::EventToken currentStatToken = 0;
    Engine::EventToken currentMilestoneToken = 0;
    CaseInsensitiveMap<AchievementPtr> achievementsById;
    // Holds the same objects as achievementsById, listed under each stat they depend on, so that a
    // changed stat finds its achievements without a full search.
    CaseInsensitiveMap<std::vector<AchievementPtr>> achievementsByStat;
    Engine::Ref<PersistentDataHelper> relay;
    // Key of the latest copy made of a profile that gave no model at all, held until
    // TakeProfileResetNotice collects it.
    std::optional<std::string> resetNotice;
};

// Built on first use, so registration from another file's static initialiser does not depend on
// initialisation order.
Registry& State() {
    static Registry registry;
    return registry;
}

// Splits negative values in Set: those below it are taken for a sum that wrapped past the top of
// int32, the rest for a count that went under zero.
constexpr double WRAPPED_SUM_LIMIT = -1073741824.0; // -2^30

// FNV-1a: the same stored text always gets the same copy key, however often it is found unreadable.
std::string TextHash(std::string_view text) {
    // Both constants shape the copy's key. Changing either would give a text already copied a new
    // key, and so a second copy.
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ULL;
    // Padded to 16 hex digits, so the suffix has the same length for every text.
    return fmt::format("{:016x}", h);
}

// A record that cannot be read whole is copied under a key of its own, and committed, before the
// game can overwrite it with what it could read.
void KeepUnreadableCopy(const std::string& key, const std::string& stored, const StatsRecord& record) {
    for (const std::string& line : record.skipped)
        Engine::Log::Warning(fmt::format("Stored profile \"{}\": skipped {}", key, line));
    const std::string copyKey = "unreadable_" + key + "_" + TextHash(stored);
    // A copy already holding this text is left alone, so finding the same unreadable profile at
    // each launch does not write and commit again. Different text hashes to another key and does
    // not replace the earlier copy.
    if (Engine::PlayerPrefs::GetString(copyKey) != stored) {
        Engine::PlayerPrefs::SetString(copyKey, stored);
        Engine::PlayerPrefs::Save();
    }
    if (record.model)
        Engine::Log::Warning(fmt::format("Stored profile \"{}\" could not be read whole; kept a copy of the "
                                         "stored text under \"{}\" and went on with the {} readable stat(s)",
                                         key, copyKey, record.model->Values.size()));
    else
        Engine::Log::Error(fmt::format("Stored profile \"{}\" cannot be read ({}); kept a copy of the stored "
                                       "text under \"{}\" and started a new profile",
                                       key, record.failure, copyKey));
    // Only a profile lost whole leaves a notice; one that was read in part goes on with its
    // readable stats and is just logged.
    if (!record.model) State().resetNotice = copyKey;
}

// The profile as the store holds it: its text, or a number's digits where text belongs (a row written
// by something else), with the failure that a number is.
std::string StoredProfile(const std::string& key, std::optional<StatsRecord>& wrongKind) {
    std::string stored;
    // An absent key returns empty text with wrongKind unset, which GetModel takes as no stored
    // profile.
    if (Engine::PlayerPrefs::TryGetString(key, stored) || !Engine::PlayerPrefs::HasKey(key)) return stored;
    stored = Engine::PlayerPrefs::GetAsText(key);
    // Filling wrongKind keeps the digits away from the record reader, which could otherwise try to
    // decode them as stored text. Its model stays null, so the profile counts as unreadable as a
    // whole.
    wrongKind.emplace();
    wrongKind->failure = "it is stored as the number " + stored + ", not as text";
    return stored;
}

} // namespace

// These two repeat the current model's own events through the handlers Select installs, so
// subscribers here need not subscribe again when the current model changes.
StatsData::StatChangeEvent StatsData::OnStatChange;
StatsData::MilestoneEvent StatsData::OnAchievmentMilestoneReached;
// OnCreateModel runs before the new model enters the registry, OnLoadModel after the loaded one
// has. A lookup of the same id from inside the first therefore does not find that model yet.
std::function<void(StatsData::StatsModel&)> StatsData::OnCreateModel;
std::function<void(StatsData::StatsModel&)> StatsData::OnLoadModel;

// ---- StatsModel ------------------------------------------------------------------------------------

StatsData::StatsModel::StatsModel(std::string id) : Id(std::move(id)) {}

// A stat that was never set reads as 0 and is not added to Values.
int32_t StatsData::StatsModel::Get(std::string_view id) const {
    const int32_t* v = Values.Find(id);
    return v ? *v : 0;
}

// Returns the value it stored, which can differ from the argument. The other changes, Increment
// and IfHigher, come through here, so they share its limits, its events and its achievement
// updates.
int32_t StatsData::StatsModel::Set(std::string_view id, int32_t value) {
    // Increment turns 2147483647 + 1 into -2147483648, which is below the limit and is stored as
    // 2147483647. Taking 10 from 5 gives -5, which is stored as 0.
    if (value < 0)
        value = static_cast<double>(value) < WRAPPED_SUM_LIMIT ? std::numeric_limits<int32_t>::max() : 0;
    // Stored before the event is raised, so handlers and UpdateProgress read the new value through
    // Get.
    Values.Set(id, value);
    OnStatChange.Invoke(id, value);
    // A handler may register achievements while we walk, which can move the list: find it again for
    // each step, and leave out the ones added meanwhile.
    const auto* list = State().achievementsByStat.Find(id);
    const size_t count = list ? list->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        list = State().achievementsByStat.Find(id);
        if (!list || i >= list->size()) break;
        // A shared pointer of our own keeps the achievement valid while a milestone handler
        // changes the list it came from.
        const AchievementPtr achievement = (*list)[i];
        UpdateProgress(*achievement);
    }
    return value;
}

int32_t StatsData::StatsModel::Increment(std::string_view id, int32_t value) {
    // Added as unsigned, where overflow wraps by definition; signed overflow would be undefined.
    // Set then tells a wrapped sum from one below zero.
    const auto sum = static_cast<uint32_t>(Get(id)) + static_cast<uint32_t>(value);
    return Set(id, static_cast<int32_t>(sum));
}

// Only a strictly higher value is stored. With 40 stored, 40 returns false without raising an
// event and 41 is set. A stat never set counts as 0, so a first value of 0 is not recorded.
bool StatsData::StatsModel::IfHigher(std::string_view id, int32_t value) {
    if (Get(id) >= value) return false;
    Set(id, value);
    return true;
}

// Recomputes progress from the current stats instead of adding to it, so it can fall as well as
// rise until it reaches 1.
void StatsData::StatsModel::UpdateProgress(const AchievementModel& achievement) {
    double& stored = mAchievmentProgress.GetOrAdd(achievement.Id);
    const double previous = stored;
    // A finished achievement stays finished: lowering its stats later neither reduces the progress
    // nor raises the milestone event again.
    if (previous == 1.0) return;
    // 64-bit, because several int32 stats can add up to more than int32 holds.
    int64_t sum = 0;
    int64_t threshold = 0;
    // Several stats: their values add up against the sum of their thresholds.
    for (const auto& [stat, limit] : achievement.Stats) {
        // A surplus in one stat makes up for a lack in another: values 30 and 90 against
        // thresholds 100 and 50 give 120 / 150, a progress of 0.8.
        sum += Get(stat);
        threshold += limit;
    }
    // A threshold sum of 0 gives progress 0 instead of a division by zero, so such an achievement
    // is not completed.
    const double progress =
        threshold == 0 ? 0.0
                       : std::clamp(static_cast<double>(sum) / static_cast<double>(threshold), 0.0, 1.0);
    // Written before the event, so a handler that sets a stat again is compared with this progress
    // and does not report the same step twice.
    stored = progress;
    // Whole steps counted in percent with a little slack, so 0.3 holds three 10 % steps.
    const double percentPerStep = static_cast<double>(achievement.Milestones);
    const auto steps = [&](double p) { return std::floor(p * 100.0 / percentPerStep + 1e-9); };
    // One event covers all steps passed in a single change: with 10 % steps, going from 0.15 to
    // 0.47 moves from step 1 to step 4 and raises it once, with 0.47. Falling back raises nothing,
    // but climbing over the same step later raises it again.
    if (steps(progress) > steps(previous))
        OnAchievmentMilestoneReached.Invoke(achievement.Id, progress, achievement.Milestones);
}

double StatsData::StatsModel::AchievementProgress(std::string_view achievementId) const {
    const double* p = mAchievmentProgress.Find(achievementId);
    return p ? *p : 0.0;
}

std::vector<int32_t>& StatsData::StatsModel::Table(std::string_view tableId) {
    return HighScoreTables.GetOrAdd(tableId);
}

// Gives the place a score would take, counted from 0, or -1 when the table is full and every entry
// is higher. An equal entry counts as reached: 80 against 100, 80, 50 gives 1. Asking about an
// unknown table creates it empty.
int StatsData::StatsModel::TestScore(std::string_view tableId, int32_t score) {
    const std::vector<int32_t>& table = Table(tableId);
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] <= score) return static_cast<int>(i);
    return table.size() < static_cast<size_t>(HighScoreTableLength) ? static_cast<int>(table.size()) : -1;
}

int StatsData::StatsModel::AddScore(std::string_view tableId, int32_t score) {
    if (TestScore(tableId, score) < 0) return -1;
    std::vector<int32_t>& table = Table(tableId);
    // Placed after the scores it equals, as a stable sort would, without the sort's buffer; a stored
    // table out of order is sorted first.
    if (!std::is_sorted(table.begin(), table.end(), std::greater<>()))
        std::stable_sort(table.begin(), table.end(), std::greater<>());
    // Room for one entry over the limit, since the new score goes in before the last one is cut
    // off.
    table.reserve(static_cast<size_t>(HighScoreTableLength) + 1);
    // The reversed comparison suits the descending order: adding 80 to 100, 80, 50 puts it at
    // index 2, just before the 50.
    table.insert(std::upper_bound(table.begin(), table.end(), score, std::greater<>()), score);
    if (table.size() > static_cast<size_t>(HighScoreTableLength)) table.resize(HighScoreTableLength);
    // Returns the first place holding this score, so ties share the better rank, in agreement with
    // TestScore. It also works when a full table's new entry equalled the last one and was itself
    // cut off, because the equal entry is still there.
    return static_cast<int>(std::find(table.begin(), table.end(), score) - table.begin());
}

std::vector<int32_t> StatsData::StatsModel::GetHighScores(std::string_view tableId) {
    return Table(tableId);
}

Json StatsData::StatsModel::ToJson() const {
    // The maps' keys are unique without regard to case, so members are appended without a search.
    Json values = Json::object();
    for (const auto& [key, value] : Values)
        AppendMember(values, key, value);
    Json tables = Json::object();
    for (const auto& [key, table] : HighScoreTables)
        AppendMember(tables, key, table);
    Json json = Json::object();
    // WritePlainJson writes these same four members by hand. A member added or renamed here has to
    // change there too, or the stored form would depend on which path Write took.
    json["Id"] = Id;
    json["Values"] = std::move(values);
    json["Timestamp"] = Timestamp.ToRoundTripString();
    json["HighScoreTables"] = std::move(tables);
    return json;
}

std::string StatsData::StatsModel::ToStoredText() const {
    // Invalid UTF-8 in a name is replaced in the output; the writer's default handling would throw
    // and the save would be lost.
    return Base64::Encode(ToJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Null when the text gives no model. The reader's skipped lines and failure reason are dropped
// here; GetModel calls the reader itself because it needs them to keep a copy.
std::unique_ptr<StatsData::StatsModel> StatsData::StatsModel::FromStoredText(std::string_view text,
                                                                             std::string_view fallbackId) {
    return StatsRecordReader::FromStoredText(text, fallbackId).model;
}

namespace {

// Texts the JSON writer would copy as they are: printable ASCII without quote or backslash.
bool Plain(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

// The compact JSON of a model whose texts are all plain, written as the JSON writer writes it but
// into a kept buffer: a save at each round's end then takes no memory. False for any other model.
bool WritePlainJson(const StatsData::StatsModel& m, std::string& out) {
    // The iterator refers to the string object, not to its characters, so it stays valid through
    // the assign and appends below.
    auto text = std::back_inserter(out);
    if (!Plain(m.Id)) return false;
    out.assign(R"({"Id":")");
    out += m.Id;
    out += R"(","Values":{)";
    // Empty before the first member and a comma from then on, so an empty map gives {} and no
    // trailing comma appears.
    const char* comma = "";
    for (const auto& [key, value] : m.Values) {
        // The buffer is left half written here, so a caller must not use it after false.
        if (!Plain(key)) return false;
        fmt::format_to(text, R"({}"{}":{})", comma, key, value);
        comma = ",";
    }
    out += R"(},"Timestamp":")";
    m.Timestamp.AppendRoundTrip(out);
    out += R"(","HighScoreTables":{)";
    comma = "";
    for (const auto& [key, table] : m.HighScoreTables) {
        if (!Plain(key)) return false;
        fmt::format_to(text, R"({}"{}":[{}])", comma, key, fmt::join(table, ","));
        comma = ",";
    }
    out += "}}";
    return true;
}

// Each write overwrites these strings but keeps their capacity, so the memory from an earlier save
// serves the next one.
struct WriteBuffers {
    std::string key, json, text;
};

WriteBuffers& Kept() {
    static WriteBuffers buffers;
    return buffers;
}

} // namespace

void StatsData::StatsModel::Write() {
    // Stamped first, since both ways of producing the text include the time.
    Timestamp = UtcTimestamp::Now();
    WriteBuffers& kept = Kept();
    // Must build the same key as GetModel, prefix and lower case included, or a saved profile
    // would not be found again: the id "Slot1" is stored under "stats_slot1".
    kept.key.assign("stats_");
    AppendLowerAscii(Id, kept.key);
    if (WritePlainJson(*this, kept.json))
        Base64::EncodeTo(kept.json, kept.text);
    else
        kept.text = ToStoredText();
    // Only hands the text to the store; Save also commits it.
    Engine::PlayerPrefs::SetString(kept.key, kept.text);
}

void StatsData::StatsModel::Save() {
    Write();
    Engine::PlayerPrefs::Save();
}

// ---- facade ----------------------------------------------------------------------------------------

void StatsData::EnsureFocusRelay() {
    Registry& s = State();
    // Called again from CurrentModel and SetCurrentModel, so a call made before the runtime exists
    // costs nothing and a later one subscribes. Once the relay is held, further calls add no
    // second handler.
    if (s.relay || !Engine::Runtime::current()) return;
    PersistentDataHelper* relay = PersistentDataHelper::Instance();
    if (!relay) return;
    s.relay = relay;
    relay->OnApplicationFocusEvent.Add([](bool focused) {
        if (!focused) SaveCurrent();
    });
}

StatsData::StatsModel& StatsData::CurrentModel() {
    EnsureFocusRelay();
    if (!State().current) SetCurrentModel(Default);
    return *State().current;
}

// The model must not be null. The old model's handlers go first; otherwise changes to a model no
// longer current would still reach the facade's subscribers. Selecting the current model again
// just renews its handlers.
void StatsData::Select(StatsModel* model) {
    Registry& s = State();
    if (s.current) {
        s.current->OnStatChange.Remove(s.currentStatToken);
        s.current->OnAchievmentMilestoneReached.Remove(s.currentMilestoneToken);
    }
    s.current = model;
    s.currentStatToken =
        model->OnStatChange.Add([](std::string_view id, int32_t value) { OnStatChange.Invoke(id, value); });
    s.currentMilestoneToken = model->OnAchievmentMilestoneReached.Add(
        [](const std::string& id, double progress, AchievementMilestone milestone) {
            OnAchievmentMilestoneReached.Invoke(id, progress, milestone);
        });
}

void StatsData::SetCurrentModel(std::string_view id) {
    EnsureFocusRelay();
    StatsModel* model = GetModel(id);
    Select(model ? model : &CreateModel(id));
}

// Looks among the loaded models first, then in the store. Null means there is nothing stored or
// nothing readable, and SetCurrentModel answers both by creating a new model.
StatsData::StatsModel* StatsData::GetModel(std::string_view id) {
    Registry& s = State();
    const std::string lowered = ToLowerAscii(id);
    if (auto* found = s.models.Find(lowered)) return found->get();
    const std::string key = "stats_" + lowered;
    std::optional<StatsRecord> wrongKind;
    const std::string stored = StoredProfile(key, wrongKind);
    if (stored.empty()) return nullptr;
    StatsRecord record = wrongKind ? std::move(*wrongKind) : StatsRecordReader::FromStoredText(stored, id);
    // Has to come before the model is handed out, because the next save writes to the key that
    // still holds the unreadable text.
    if (!record.whole()) KeepUnreadableCopy(key, stored, record);
    std::unique_ptr<StatsModel> model = std::move(record.model);
    if (!model) return nullptr;
    StatsModel* raw = model.get();
    s.models.Set(lowered, std::move(model));
    if (OnLoadModel) OnLoadModel(*raw);
    return raw;
}

StatsData::StatsModel& StatsData::CreateModel(std::string_view id) {
    auto model = std::make_unique<StatsModel>(std::string(id));
    StatsModel* raw = model.get();
    if (OnCreateModel) OnCreateModel(*raw);
    State().models.Set(id, std::move(model));
    return *raw;
}

std::optional<std::string> StatsData::TakeProfileResetNotice() {
    // Handing the notice over also clears it, so the player's loss is reported once.
    return std::exchange(State().resetNotice, std::nullopt);
}

void StatsData::SaveCurrent() {
    if (StatsModel* current = State().current; current && !CurrentIsScratch()) current->Save();
}

// The first character of the id marks a scratch model. SaveCurrent skips such a model, including
// on loss of focus; calling Save on the model directly does not make this check.
bool StatsData::CurrentIsScratch() {
    const StatsModel* current = State().current;
    return current && !current->Id.empty() && current->Id.front() == SCRATCH_PREFIX;
}

void StatsData::RegisterAchievement(AchievementModel achievement) {
    // Without stats no change could ever update the achievement, so it is dropped silently, even
    // if its id is taken.
    if (achievement.Stats.empty()) return;
    Registry& s = State();
    // Checked before either map changes, so a refused duplicate leaves the registered achievement
    // and the stat lists as they were.
    if (s.achievementsById.Contains(achievement.Id))
        throw std::invalid_argument("achievement \"" + achievement.Id + "\" is already registered");
    auto shared = std::make_shared<const AchievementModel>(std::move(achievement));
    s.achievementsById.Set(shared->Id, shared);
    // Registering computes no progress. An achievement added late is first measured when one of
    // its stats is next set.
    for (const auto& [stat, threshold] : shared->Stats)
        s.achievementsByStat.GetOrAdd(stat).push_back(shared);
}

void StatsData::RegisterAchievements(std::vector<AchievementModel> achievements) {
    // A duplicate id throws out of the loop; the achievements before it stay registered.
    for (AchievementModel& a : achievements)
        RegisterAchievement(std::move(a));
}

std::vector<AchievementPtr> StatsData::AchievementsForStat(std::string_view statId) {
    const auto* list = State().achievementsByStat.Find(statId);
    // The caller gets its own list, which later registrations do not change.
    return list ? *list : std::vector<AchievementPtr>{};
}

const StatsData::AchievementModel* StatsData::FindAchievement(std::string_view achievementId) {
    const AchievementPtr* a = State().achievementsById.Find(achievementId);
    return a ? a->get() : nullptr;
}

// Drops all loaded models without saving them, so unsaved changes are gone. Achievements, the
// focus relay and the facade's subscribers remain, and the next CurrentModel call selects the
// default profile again.
void StatsData::ForgetModels() {
    Registry& s = State();
    if (s.current) {
        // The handlers are removed while the model still exists, since clearing models destroys it
        // together with its events.
        s.current->OnStatChange.Remove(s.currentStatToken);
        s.current->OnAchievmentMilestoneReached.Remove(s.currentMilestoneToken);
    }
    s.current = nullptr;
    s.models.clear();
    s.resetNotice.reset();
}

} // namespace Corvane::Persistence
