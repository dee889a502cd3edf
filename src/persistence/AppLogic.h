// Application state that outlives a round: the game mode chosen in the menu, the application save
// record, a new profile's starting lives, and the lives clock that regenerates extra lives once a second
// while the component is enabled. One instance per process, on an object kept across scene loads.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GameMode.h"
#include "persistence/PersistentModel.h"
#include "persistence/SaveDataModel.h"
#include "persistence/StatsData.h"
#include <cstdint>
#include <functional>
#include <memory>

namespace Plonkett {

class AppLogic : public Engine::Component {
public:
    using StatsModel = Corvane::Persistence::StatsData::StatsModel;

    /// Lives a newly created stats model starts with.
    static constexpr int32_t NEW_PROFILE_LIVES = 5;
    /// The most lives a stored profile may hold: far more than any way of earning them reaches, so a
    /// count above it can only be damage, and is held to it.
    static constexpr int32_t MAX_HELD_LIVES = 999;

    /// The regeneration numbers in force (from RemoteConfig, or its defaults when there is none).
    struct LivesRules {
        int32_t maxLives;
        int32_t periodSeconds;
        static LivesRules Current();
    };

    /// The live instance; null before the first one wakes and after it is destroyed.
    static AppLogic* Instance() { return sInstance.get(); }

    Game::GameMode CurrentGameMode() const { return mCurrentGameMode; }
    /// Stores the mode, then raises GameModeChanged (also when it did not change).
    void SetCurrentGameMode(Game::GameMode mode);
    Engine::Event<Game::GameMode> GameModeChanged;

    /// The application save record under "gamedata"; lives as long as this component.
    Corvane::Persistence::PersistentModel<SaveDataModel>& Persistent() { return *mPersistent; }

    /// Seconds until the next regenerated life (never negative), or -1 while the clock is not running.
    int32_t SecsUntilNextExtraLife() const;
    static int32_t SecsUntilNextExtraLife(const StatsModel& model, int64_t nowUnixSeconds, LivesRules rules);

    /// Credits the lives earned since "ld" up to the cap and moves "ld" on by the periods credited (0 at
    /// the cap). Arithmetic, so a period of 0 or less fills up to the cap at once and a huge cap costs
    /// nothing; a model at or above the cap is left alone. An "ld" in the future (a clock put back) is
    /// held to now.
    static void CatchUpLives(StatsModel& model, int64_t nowUnixSeconds, LivesRules rules);
    /// What a loaded profile's lives may hold: "nol" within 0 to MAX_HELD_LIVES.
    static void CheckLoadedLives(StatsModel& model);

    /// Unix seconds now; tests replace the clock (null restores the system clock).
    static int64_t NowUnixSeconds();
    static void SetUnixClock(std::function<int64_t()> clock);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine LivesClock();

    static Engine::Ref<AppLogic> sInstance;
    Game::GameMode mCurrentGameMode = Game::GameMode::SinglePlayer;
    std::unique_ptr<Corvane::Persistence::PersistentModel<SaveDataModel>> mPersistent;
    Engine::RoutineHandle mClock{};
    bool mDuplicate = false;
};

} // namespace Plonkett
