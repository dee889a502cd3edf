// Sums up the balance report's rounds: per level the obstacles passed at the first game over, the share
// of rounds reaching the unlock, times to the first lost puck and without a paddle hit, and per obstacle
// its appearances, pucks lost while it was on the field and how long it held the puck; then checks the
// fairness rules and lays the figures out as a table for the terminal.
#pragma once
#include "game/BotSkill.h"
#include "game/RoundRecorder.h"
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Plonkett::Core {

struct FairnessLimits {
    /// Longest moving time a puck may go without a paddle hit.
    float withoutPaddleHitSeconds = 15.0f;
    /// Longest time an obstacle may hold the puck or slow it below half its launch speed.
    float holdSeconds = 3.0f;
    /// Largest share of an obstacle's appearances in which an expert may lose a puck to it.
    float expertLossShare = 0.05f;
    /// Obstacles passed that unlock the next level.
    int unlockObstacles = 10;
};

class BalanceSummary {
public:
    using Record = Game::RoundRecorder::Record;

    /// One level's figures from its rounds (in seed order).
    static nlohmann::ordered_json Level(const std::vector<Record>& rounds, const FairnessLimits& limits = {});
    /// The broken rules of one level's figures, each as a sentence; empty when the level is fair.
    static std::vector<std::string> Violations(const nlohmann::ordered_json& level, Game::BotSkill skill,
                                               const FairnessLimits& limits = {});
    /// Readable table of a whole report (levels, then obstacles).
    static std::string Table(const nlohmann::ordered_json& report);
};

} // namespace Plonkett::Core
