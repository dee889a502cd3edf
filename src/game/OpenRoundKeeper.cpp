#include "game/OpenRoundKeeper.h"
#include "engine/base/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameLevelDefinition.h"
#include "game/GameLogic.h"
#include "game/GameState.h"
#include "persistence/ProgressSave.h"
#include "replay/RoundReplay.h"

namespace Plonkett::Game {

namespace {
// Names the periodic save in the debug log, where a killed run's last keep can be found.
constexpr const char* OPEN_ROUND_MOMENT = "round in play";
} // namespace

void OpenRoundKeeper::Awake() {
    OpenRound::SettleEarlierRun();
}

void OpenRoundKeeper::Update() {
    // A replay's round is nobody's open round.
    if (Replay::RoundReplay::Playing()) return;
    GameLogic* logic = m_GameLogic;
    const GameState* round = logic ? logic->GetGameState() : nullptr;
    const GameLevelDefinition* level = logic ? logic->CurrentLevelDefinition() : nullptr;
    if (!round || !level || !logic->inited() || GameLogic::CurrentGameMode() != GameMode::SinglePlayer)
        return;
    // A round whose score is in the table, or that has scored and passed nothing yet, has nothing to count.
    if (round->ScoreSaved || (round->Points() <= 0 && round->ObstaclesPassed() <= 0)) {
        if (mKeeping) OpenRound::Forget();
        mKeeping = false;
        return;
    }
    // The game over writes the stats once every puck is gone; only the table entry then remains.
    const OpenRound::Numbers now{ToString(level->Id), round->Points(), round->ObstaclesPassed(),
                                 round->LivesUsed, logic->ActivePucks().empty()};
    if (!mKeeping || !(now == mKept)) {
        OpenRound::Keep(now);
        mKept = now;
        mKeeping = true;
        mUnsaved = true;
    }
    if (mUnsaved && Engine::Time::realtimeSinceStartup() - mLastSave >= SAVE_SECONDS) {
        ProgressSave::SaveAsItStands(OPEN_ROUND_MOMENT, {mKept.level, mKept.points});
        mLastSave = Engine::Time::realtimeSinceStartup();
        mUnsaved = false;
    }
}

void OpenRoundKeeper::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !mUnsaved) return;
    Engine::PlayerPrefs::Save();
    mUnsaved = false;
}

} // namespace Plonkett::Game
