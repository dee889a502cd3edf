#include "replay/ReplayWatch.h"
#include "core/GameServices.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/GameMode.h"
#include "persistence/AppLogic.h"
#include "persistence/PlayerPrefIds.h"
#include "persistence/StatsData.h"
#include "replay/ReplayRun.h"
#include "replay/ReplayStore.h"
#include "replay/RoundReplay.h"
#include "ui/LoadingOverlay.h"

namespace Plonkett::Replay {

namespace {

using Stats = Corvane::Persistence::StatsData;

struct WatchState {
    bool active = false;
    bool paused = false;
    bool ended = false;
    bool leaving = false;
    int speed = 1;
    /// The player's choices that the watch set aside.
    std::string level;
    Game::GameMode mode = Game::GameMode::SinglePlayer;
};

WatchState& W() {
    static WatchState w;
    return w;
}

void ApplyClock() {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime) return;
    // Whatever plays the tape (a watch, or a replay from the command line) has the bar's controls.
    const bool on = RoundReplay::Playing() && !W().leaving;
    runtime->SetFramesPerStep(on ? W().speed : 1);
    if (!on) {
        runtime->SetFrameGate({});
        return;
    }
    // A held frame still reads input and draws; the bar hears its keys and taps then (ReplayFrames).
    runtime->SetFrameGate(
        [] { return !(RoundReplay::Playing() && !W().leaving && (W().paused || W().ended)); });
}

/// Behind the curtains when they are there.
void ChangeScene(const char* scene) {
    if (UI::LoadingOverlay* overlay = UI::LoadingOverlay::Instance())
        overlay->ChangeScene(scene, true);
    else
        Engine::SceneManager::LoadScene(scene);
}

void Finish() {
    WatchState& w = W();
    if (!w.active) return;
    RoundReplay::StopPlayback();
    Stats::SetCurrentModel(Stats::Default);
    Engine::PlayerPrefs::SetString(PlayerPrefIds::CurrentLevelId, w.level);
    if (AppLogic* app = AppLogic::Instance()) app->SetCurrentGameMode(w.mode);
    w = WatchState{};
    ApplyClock();
}

} // namespace

std::string ReplayWatch::Watch(const Tape& tape) {
    if (W().active) return "a replay is already playing";
    if (std::string why = ReplayRun::CheckPlayable(tape); !why.empty()) return why;
    Core::GameServices::EnsureAll();
    WatchState& w = W();
    w = WatchState{};
    w.active = true;
    w.level = Engine::PlayerPrefs::GetString(PlayerPrefIds::CurrentLevelId, "");
    if (AppLogic* app = AppLogic::Instance()) w.mode = app->CurrentGameMode();
    // Everything the round does to stats happens on a model that is never saved.
    Stats::SetCurrentModel(STATS_MODEL);
    Engine::PlayerPrefs::SetString(PlayerPrefIds::CurrentLevelId, tape.level);
    if (AppLogic* app = AppLogic::Instance())
        app->SetCurrentGameMode(tape.mode == 2 ? Game::GameMode::LeftVsRight : Game::GameMode::SinglePlayer);
    RoundReplay::StartPlayback(tape, [] {
        W().ended = true;
        ApplyClock();
    });
    ApplyClock();
    ChangeScene("GameController");
    return {};
}

std::string ReplayWatch::WatchKept(const std::string& level, bool best) {
    const std::optional<Tape> kept = ReplayStore::Load(level, best);
    if (!kept) return "no replay of this level is kept";
    return Watch(*kept);
}

bool ReplayWatch::Watching() {
    return W().active;
}

bool ReplayWatch::Paused() {
    return W().paused;
}

void ReplayWatch::SetPaused(bool paused) {
    W().paused = paused;
    ApplyClock();
}

int ReplayWatch::Speed() {
    return W().speed;
}

void ReplayWatch::SetSpeed(int speed) {
    W().speed = speed >= 4 ? 4 : speed >= 2 ? 2 : 1;
    ApplyClock();
}

bool ReplayWatch::Ended() {
    return W().ended;
}

void ReplayWatch::Leave() {
    WatchState& w = W();
    if (!w.active || w.leaving) return;
    w.leaving = true;
    // The round stops following the tape; until the menu is back it runs on untouched by anyone.
    RoundReplay::Freeze();
    ApplyClock();
    ChangeScene("MainMenu");
}

void ReplayWatch::VisitEnded() {
    if (W().active && W().leaving) Finish();
}

} // namespace Plonkett::Replay
