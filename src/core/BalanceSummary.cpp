/*
 * Condenses the round records of one level into JSON figures, tests those figures against the
 * fairness limits and lays a whole report out as text. Level comes first, Violations reads its
 * result, and Table expects a report in which each level also has its list of violations. The
 * three share nothing but the JSON, so a key renamed in Level must be renamed in the other two as
 * well.
 */
#include "core/BalanceSummary.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Plonkett::Core {

namespace {

/// The value at a share of the sorted values, nearest rank (the median of an even count is the lower one).
float Percentile(std::vector<float> values, float share) {
    // The values are taken by copy because they are sorted here. An empty list gives 0, which
    // callers cannot tell from a real 0.
    if (values.empty()) return 0.0f;
    std::sort(values.begin(), values.end());
    // Ranks count from 1. With 5 values a share of 0.5 gives ceil(2.5) = 3, the middle one; with 4
    // values it gives 2, the lower middle one. A share of 0 gives rank 0, which the clamp lifts to
    // 1, the smallest value, and a share of 1 gives the largest.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<float>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Round2(double v) {
    // Keeps two decimals for the report: 0.3456 becomes 34.56, then 35, then 0.35.
    return std::round(v * 100.0) / 100.0;
}

} // namespace

nlohmann::ordered_json BalanceSummary::Level(const std::vector<Record>& rounds,
                                             const FairnessLimits& limits) {
    std::vector<float> passed, firstLoss, withoutHit;
    int reached = 0, gameOvers = 0;
    struct Obstacle {
        int appearances = 0, lost = 0;
        std::vector<float> holds;
    };
    std::map<std::string, Obstacle> obstacles;
    for (const Record& r : rounds) {
        passed.push_back(static_cast<float>(r.obstaclesPassed));
        reached += r.obstaclesPassed >= limits.unlockObstacles ? 1 : 0;
        gameOvers += r.gameOver ? 1 : 0;
        // A negative time marks a round without a loss. Counting it would pull the minimum and the
        // median below zero.
        if (r.firstLossSeconds >= 0.0f) firstLoss.push_back(r.firstLossSeconds);
        withoutHit.push_back(r.longestWithoutPaddleHit);
        for (const auto& [name, o] : r.obstacles) {
            Obstacle& sum = obstacles[name];
            sum.appearances += o.appearances;
            sum.lost += o.pucksLost;
            // All single hold times are pooled, so the median below is taken over holds and not
            // over rounds.
            sum.holds.insert(sum.holds.end(), o.holds.begin(), o.holds.end());
        }
    }
    nlohmann::ordered_json j;
    j["rounds"] = rounds.size();
    j["game_overs"] = gameOvers;
    j["obstacles_passed"] = {{"min", static_cast<int>(Percentile(passed, 0.0f))},
                             {"median", static_cast<int>(Percentile(passed, 0.5f))},
                             {"p90", static_cast<int>(Percentile(passed, 0.9f))}};
    // Guards the division for a level without records. With 7 of 20 rounds reaching the unlock
    // count the share is 0.35.
    j["reached_unlock_share"] = rounds.empty() ? 0.0 : Round2(static_cast<double>(reached) / rounds.size());
    // The number of rounds with a loss is stored beside the times, since a time of 0 alone may
    // also mean that nothing was lost.
    j["first_loss_s"] = {{"rounds_with_a_loss", firstLoss.size()},
                         {"min", Round2(Percentile(firstLoss, 0.0f))},
                         {"median", Round2(Percentile(firstLoss, 0.5f))}};
    j["without_paddle_hit_s"] = {{"median", Round2(Percentile(withoutHit, 0.5f))},
                                 {"max", Round2(Percentile(withoutHit, 1.0f))}};
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (const auto& [name, o] : obstacles)
        kinds[name] = {
            {"appearances", o.appearances},
            {"pucks_lost", o.lost},
            {"lost_share", o.appearances ? Round2(static_cast<double>(o.lost) / o.appearances) : 0.0},
            {"median_hold_s", Round2(Percentile(o.holds, 0.5f))},
            {"max_hold_s", Round2(Percentile(o.holds, 1.0f))}};
    j["obstacles"] = kinds;
    return j;
}

std::vector<std::string> BalanceSummary::Violations(const nlohmann::ordered_json& level, Game::BotSkill skill,
                                                    const FairnessLimits& limits) {
    std::vector<std::string> out;
    // Reads the figure as rounded by Level, so the limit is compared with the number the report
    // shows. A value equal to the limit still passes.
    const float withoutHit = level["without_paddle_hit_s"]["max"].get<float>();
    if (withoutHit > limits.withoutPaddleHitSeconds)
        out.push_back(fmt::format("a puck went {:.1f} s without a paddle hit (limit {:.0f} s)", withoutHit,
                                  limits.withoutPaddleHitSeconds));
    for (const auto& [name, o] : level["obstacles"].items()) {
        const float hold = o["max_hold_s"].get<float>();
        if (hold > limits.holdSeconds)
            out.push_back(fmt::format("{} held the puck for {:.1f} s (limit {:.0f} s)", name, hold,
                                      limits.holdSeconds));
        const int appearances = o["appearances"].get<int>(), lost = o["pucks_lost"].get<int>();
        // Applies to the expert bot alone. Reaching the share is enough: with a share of 0.5, 4
        // pucks lost in 8 appearances are reported. Without the check for appearances, 0 lost in 0
        // would count as well.
        if (skill == Game::BotSkill::Expert && appearances > 0 &&
            static_cast<float>(lost) >= limits.expertLossShare * static_cast<float>(appearances))
            out.push_back(fmt::format("the expert lost {} pucks in {} appearances of {} (limit {:.0f} %)",
                                      lost, appearances, name, limits.expertLossShare * 100.0f));
    }
    return out;
}

std::string BalanceSummary::Table(const nlohmann::ordered_json& report) {
    // The column widths here must match those of the row format below; in the rows the three
    // passed figures share one column, 10 + 1 + 3 + 1 + 3 = 18 wide.
    std::string out = fmt::format("{:<10} {:>6} {:>18} {:>8} {:>14} {:>12}\n", "level", "rounds",
                                  "passed min/med/p90", "unlock", "1st loss (med)", "no hit (max)");
    for (const auto& [level, l] : report["levels"].items()) {
        const auto& p = l["obstacles_passed"];
        // Decides by the count of rounds with a loss, because the median is 0 when there was none.
        const std::string firstLoss = l["first_loss_s"]["rounds_with_a_loss"].get<int>() > 0
                                          ? fmt::format("{:.1f}s", l["first_loss_s"]["median"].get<float>())
                                          : std::string("none lost");
        out += fmt::format("{:<10} {:>6} {:>10}/{:>3}/{:>3} {:>7.0f}% {:>14} {:>11.1f}s\n", level,
                           l["rounds"].get<int>(), p["min"].get<int>(), p["median"].get<int>(),
                           p["p90"].get<int>(), l["reached_unlock_share"].get<float>() * 100.0f, firstLoss,
                           l["without_paddle_hit_s"]["max"].get<float>());
    }
    out += fmt::format("\n{:<10} {:<22} {:>11} {:>10} {:>11} {:>9}\n", "level", "obstacle", "appearances",
                       "pucks lost", "median hold", "max hold");
    for (const auto& [level, l] : report["levels"].items())
        for (const auto& [name, o] : l["obstacles"].items())
            out += fmt::format("{:<10} {:<22} {:>11} {:>10} {:>10.2f}s {:>9.2f}s\n", level, name,
                               o["appearances"].get<int>(), o["pucks_lost"].get<int>(),
                               o["median_hold_s"].get<float>(), o["max_hold_s"].get<float>());
    // Each level must already hold its violations, which Main adds after Level; a const look-up
    // does not create an absent key.
    for (const auto& [level, l] : report["levels"].items())
        for (const auto& v : l["fairness_violations"])
            out += fmt::format("UNFAIR {}: {}\n", level, v.get<std::string>());
    return out;
}

} // namespace Plonkett::Core
