// One round of the balance report: a single-player round on one level, played headless by the bot with
// a seed on a fresh store of its own, continuing with the extra lives a new player holds (and those it
// regains or picks up) until a life is lost with none left, or a time limit.
#pragma once
#include "game/BotSkill.h"
#include "game/RoundRecorder.h"
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Plonkett::Core {

struct BalanceRoundSpec {
    std::string level = "Original";
    uint32_t seed = 1;
    Game::BotSkill skill = Game::BotSkill::Medium;
    double minutes = 10.0;
    std::string assetsDir;
};

class BalanceRound {
public:
    /// Plays the round in this process (the engine must not be running); the store lives in a
    /// temporary folder that is removed afterwards, so the player's progress is never touched.
    static Game::RoundRecorder::Record Play(const BalanceRoundSpec& spec);
    static nlohmann::json ToJson(const Game::RoundRecorder::Record& record);
    static Game::RoundRecorder::Record FromJson(const nlohmann::json& j);
};

} // namespace Plonkett::Core
