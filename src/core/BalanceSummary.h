// Sums up the balance report's rounds: per level the obstacles passed, the share of rounds reaching the
// unlock and the minutes it took, seconds and paddle hits per round, lives lost (with no obstacle on the
// field apart), multi-ball extras lost, extra-life pick-ups seen, times to the first lost life and without
// a paddle hit, and per obstacle its appearances, the lives lost while it was on the field (with a 95 %
// Wilson interval of their share) and how long it held the puck; then checks the fairness rules on the
// intervals, so that a verdict does not flip with the number of seeds, and lays the figures out as a table.
#pragma once
#include "game/BotSkill.h"
#include "game/RoundRecorder.h"
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Plonkett::Core {

struct FairnessLimits {
    /// Longest moving time a puck may go without a paddle hit.
    float withoutPaddleHitSeconds = 10.0f;
    /// Longest time an obstacle may hold the puck or slow it below half its launch speed.
    float holdSeconds = 3.0f;
    /// Largest share of an obstacle's appearances in which an expert may lose a life to it.
    float expertLossShare = 0.05f;
    /// Largest share of an obstacle's appearances in which the player skill may lose a life to it.
    float playerLossShare = 0.15f;
    /// Obstacles passed that unlock the next level.
    int unlockObstacles = 10;
};

class BalanceSummary {
public:
    using Record = Game::RoundRecorder::Record;

    /// The 95 % Wilson score interval of a share of `hits` in `trials`; {0, 1} for no trials.
    static std::pair<double, double> Wilson95(int hits, int trials);
    /// One level's figures from its rounds (in seed order).
    static nlohmann::ordered_json Level(const std::vector<Record>& rounds, const FairnessLimits& limits = {});
    /// The broken rules of one level's figures, each as a sentence; empty when the level is fair. A share
    /// breaks its rule only when the whole of its interval lies above the limit.
    static std::vector<std::string> Violations(const nlohmann::ordered_json& level, Game::BotSkill skill,
                                               const FairnessLimits& limits = {});
    /// What a skill's figures stand for, said in the report.
    static const char* SkillNote(Game::BotSkill skill);
    /// Readable table of a whole report (levels, then obstacles).
    static std::string Table(const nlohmann::ordered_json& report);
};

} // namespace Plonkett::Core
