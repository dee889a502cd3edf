// The game mode, the application save record, starting lives and the lives clock.
#include "persistence/AppLogic.h"
#include "engine/base/Log.h"
#include "engine/routine/Awaitables.h"
#include "game/GameLevelDefinition.h"
#include "game/StatIds.h"
#include "persistence/ProgressSave.h"
#include "persistence/RemoteConfig.h"
#include <algorithm>
#include <chrono>
#include <limits>

namespace Plonkett {

using Corvane::Persistence::StatsData;
using Game::StatIds;

Engine::Ref<AppLogic> AppLogic::sInstance;

namespace {

// A local static is created on first use, so the clock can be set or read during static
// initialisation.
std::function<int64_t()>& UnixClock() {
    static std::function<int64_t()> clock;
    return clock;
}

// The stamp "ld" holds 32-bit seconds.
int64_t Truncate32(int64_t seconds) {
    // Keeps the low 32 bits as a signed value, so now is in the same range as the stored stamp;
    // 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

} // namespace

// Asked for again on each clock pass and countdown query, so changed config values apply without
// restarting the clock.
AppLogic::LivesRules AppLogic::LivesRules::Current() {
    if (const Config::RemoteConfig* rc = Config::RemoteConfig::Instance())
        return {rc->RegenExtraLivesMax, rc->RegenExtraLivesSeconds};
    return {Config::RemoteConfig::DEFAULT_REGEN_EXTRA_LIVES_MAX,
            Config::RemoteConfig::DEFAULT_REGEN_EXTRA_LIVES_SECONDS};
}

int64_t AppLogic::NowUnixSeconds() {
    if (UnixClock()) return UnixClock()();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void AppLogic::SetUnixClock(std::function<int64_t()> clock) {
    UnixClock() = std::move(clock);
}

void AppLogic::SetCurrentGameMode(Game::GameMode mode) {
    // Stored before the event is raised, so listeners that read CurrentGameMode see the new mode.
    mCurrentGameMode = mode;
    GameModeChanged.Invoke(mode);
}

void AppLogic::Awake() {
    if (sInstance && sInstance.get() != this) {
        Engine::Log::Error("AppLogic instance already exists", this);
        // Keeps OnEnable from starting a second lives clock. This instance returns before
        // mPersistent is created, so Persistent() must not be called on it.
        mDuplicate = true;
        Destroy(this);
        return;
    }
    sInstance = this;
    mPersistent =
        std::make_unique<Corvane::Persistence::PersistentModel<SaveDataModel>>(SaveDataModel::PREFS_KEY);
    // The hooks capture nothing, so they do not depend on this component staying alive.
    StatsData::OnCreateModel = [](StatsModel& model) { model.Set(StatIds::NumOfLives, NEW_PROFILE_LIVES); };
    StatsData::OnLoadModel = [](StatsModel&) { Engine::Log::Debug("Load model"); };
    // The catalogue registers the unlock achievements; build it before any stat can complete one.
    Game::GameLevelDefinition::LevelOrder();
}

void AppLogic::OnEnable() {
    if (!mDuplicate) mClock = StartRoutine(LivesClock());
}

void AppLogic::OnDisable() {
    StopRoutine(mClock);
}

void AppLogic::OnDestroy() {
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
}

Engine::Routine AppLogic::LivesClock() {
    for (;;) {
        co_await Engine::WaitForSeconds(1.0f);
        // Fetched on every pass rather than held across the wait, so a replaced model is picked
        // up.
        StatsModel& model = StatsData::CurrentModel();
        const int32_t before = model.Get(StatIds::NumOfLives);
        CatchUpLives(model, NowUnixSeconds(), LivesRules::Current());
        // Saves only when the count changed; a pass that merely starts the stamp commits nothing
        // here.
        if (model.Get(StatIds::NumOfLives) != before) ProgressSave::Commit("lives regenerated");
    }
}

// With 2 lives, a cap of 5, a period of 600, stamp 1000 and now 2500, two periods have passed:
// lives become 4 and the stamp 2200, so the remaining 300 s count towards the next life.
void AppLogic::CatchUpLives(StatsModel& model, int64_t nowUnixSeconds, LivesRules rules) {
    int64_t lives = model.Get(StatIds::NumOfLives);
    const int64_t stamp = model.Get(StatIds::LastLifeRewardTimestamp);
    const int64_t max = rules.maxLives;
    if (lives >= max) return;
    const int64_t now = Truncate32(nowUnixSeconds);
    // A stamp of 0 means the clock is not running; with a positive period this pass starts it at
    // now and credits nothing.
    int64_t t = stamp != 0 ? stamp : now;
    const int64_t period = rules.periodSeconds;
    if (period <= 0) {
        // Each credited period leaves the clock where it was (or earlier): every life up to the cap.
        if (t + period <= now) lives = max;
    } else if (now - t >= period) {
        // Limited to the room below the cap: at 4 of 5 lives, ten periods still give one.
        const int64_t gained = std::min((now - t) / period, max - lives);
        lives += gained;
        t += gained * period;
    }
    model.Set(StatIds::NumOfLives, static_cast<int32_t>(lives));
    // Clearing the stamp at the cap makes the next lost life start a full period instead of using
    // time spent at the cap.
    model.Set(StatIds::LastLifeRewardTimestamp, lives < max ? static_cast<int32_t>(t) : 0);
}

int32_t AppLogic::SecsUntilNextExtraLife() const {
    return SecsUntilNextExtraLife(StatsData::CurrentModel(), NowUnixSeconds(), LivesRules::Current());
}

int32_t AppLogic::SecsUntilNextExtraLife(const StatsModel& model, int64_t nowUnixSeconds, LivesRules rules) {
    const int64_t stamp = model.Get(StatIds::LastLifeRewardTimestamp);
    // The count is checked as well, because CatchUpLives returns early at the cap and can leave an
    // old stamp behind.
    if (stamp == 0 || model.Get(StatIds::NumOfLives) >= rules.maxLives) return -1;
    // Stamp 1000, period 600 and now 1300 leave 300 s. A life that is due but not yet credited
    // shows as 0, since -1 is kept for a stopped clock.
    const int64_t left = stamp + rules.periodSeconds - Truncate32(nowUnixSeconds);
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace Plonkett
