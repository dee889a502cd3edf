/*
 * Turns the records of many rounds into figures per level, judges those figures and prints them.
 * Level gathers each measure into a list or a sum and writes medians, shares and intervals as
 * ordered JSON. Violations and Table then work from that JSON alone, so its key names are a
 * contract between the three. Table also expects a "fairness_violations" list in each level, which
 * Level does not write and the caller has to add.
 */
#include "core/BalanceSummary.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Plonkett::Core {

namespace {

/// The value at a share of the sorted values, nearest rank (the median of an even count is the lower one).
float Percentile(std::vector<float> values, float share) {
    // An empty list gives 0, so a 0 in the report can mean "no data" as well as a measured zero.
    if (values.empty()) return 0.0f;
    std::sort(values.begin(), values.end());
    // Five values at 0.5 give ceil(2.5) = 3, the third smallest; four give rank 2, the lower
    // middle one. The clamp lifts the rank 0 of a share of 0 to 1, so 0 asks for the minimum, and
    // a share of 1 asks for the maximum.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<float>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Keeps two decimals in the report, with halves rounded away from zero: 0.125 becomes 0.13.
double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

// A share from 0 to 1 rather than a percentage: 3 of 20 gives 0.15. With nothing to divide by it
// gives 0.
double Share(int part, int whole) {
    return whole > 0 ? Round2(static_cast<double>(part) / whole) : 0.0;
}

nlohmann::ordered_json MedianP90(const std::vector<float>& values) {
    return {{"median", Round2(Percentile(values, 0.5f))}, {"p90", Round2(Percentile(values, 0.9f))}};
}

// Rounded for the reader only: Violations works its interval out again from the raw counts, so
// rounding cannot tip a verdict on a share.
nlohmann::ordered_json Interval(int hits, int trials) {
    const auto [low, high] = BalanceSummary::Wilson95(hits, trials);
    return {Round2(low), Round2(high)};
}

} // namespace

// Unlike the plain p ± z·sqrt(p(1-p)/n), this interval does not shrink to a point when p is 0 or
// 1. For 0 hits in 20 trials, centre and half width are both about 0.081, which gives 0 to 0.16.
// The precondition is 0 <= hits <= trials; outside it the value under the root can turn negative.
std::pair<double, double> BalanceSummary::Wilson95(int hits, int trials) {
    if (trials <= 0) return {0.0, 1.0};
    constexpr double z = 1.959964;
    const double n = trials, p = static_cast<double>(hits) / n, z2 = z * z;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

nlohmann::ordered_json BalanceSummary::Level(const std::vector<Record>& rounds,
                                             const FairnessLimits& limits) {
    std::vector<float> passed, firstLoss, withoutHit, seconds, hits, unlockMinutes, livesLost;
    int reached = 0, gameOvers = 0, lives = 0, livesWithoutObstacle = 0, extras = 0, extraLivesShown = 0;
    double movingMinutes = 0.0;
    struct Obstacle {
        int appearances = 0, lost = 0;
        std::vector<float> holds;
    };
    std::map<std::string, Obstacle> obstacles;
    for (const Record& r : rounds) {
        passed.push_back(static_cast<float>(r.obstaclesPassed));
        // Counted from the obstacles passed, not from unlockSeconds, so the share follows the
        // limit given here while the unlock minutes below follow what the recorder noted.
        reached += r.obstaclesPassed >= limits.unlockObstacles ? 1 : 0;
        // A negative time means the event never came. Letting it into the list would pull the
        // median down, so such rounds are left out, here and for the first loss.
        if (r.unlockSeconds >= 0.0f) unlockMinutes.push_back(r.unlockSeconds / 60.0f);
        gameOvers += r.gameOver ? 1 : 0;
        if (r.firstLossSeconds >= 0.0f) firstLoss.push_back(r.firstLossSeconds);
        withoutHit.push_back(r.longestWithoutPaddleHit);
        seconds.push_back(r.movingSeconds);
        hits.push_back(static_cast<float>(r.paddleHits));
        livesLost.push_back(static_cast<float>(r.livesLost));
        lives += r.livesLost;
        livesWithoutObstacle += r.livesLostWithoutObstacle;
        extras += r.extrasLost;
        extraLivesShown += r.extraLivesShown;
        movingMinutes += r.movingSeconds / 60.0;
        for (const auto& [name, o] : r.obstacles) {
            // The first mention of a name creates a zeroed entry. A round in which the obstacle
            // never came up adds nothing, and the map keeps the names sorted, which fixes their
            // order in the report.
            Obstacle& sum = obstacles[name];
            sum.appearances += o.appearances;
            sum.lost += o.pucksLost;
            // Single holds are pooled over the rounds, so the median below is taken per hold and
            // not per round.
            sum.holds.insert(sum.holds.end(), o.holds.begin(), o.holds.end());
        }
    }
    const int count = static_cast<int>(rounds.size());
    nlohmann::ordered_json j;
    j["rounds"] = count;
    j["game_overs"] = gameOvers;
    j["obstacles_passed"] = {{"min", static_cast<int>(Percentile(passed, 0.0f))},
                             {"median", static_cast<int>(Percentile(passed, 0.5f))},
                             {"p90", static_cast<int>(Percentile(passed, 0.9f))}};
    // The divisor is the number of rounds, while the share of lives lost without an obstacle
    // further down divides by the lives lost.
    j["reached_unlock_share"] = Share(reached, count);
    // Over the rounds that reached it: a round that never unlocks has no time to the unlock.
    j["unlock_minutes"] = MedianP90(unlockMinutes);
    j["seconds_per_round"] = MedianP90(seconds);
    j["paddle_hits_per_round"] = MedianP90(hits);
    j["lives_lost"] = {{"total", lives},
                       {"per_round", MedianP90(livesLost)},
                       {"without_obstacle", livesWithoutObstacle},
                       {"without_obstacle_share", Share(livesWithoutObstacle, lives)}};
    j["extras_lost"] = extras;
    // A rate over the moving time of all rounds together: 3 pick-ups in 45 minutes give 3 * 10 /
    // 45 = 0.67. No moving time gives 0 instead of a division by zero.
    j["extra_lives_shown"] = {
        {"total", extraLivesShown},
        {"per_10_minutes", movingMinutes > 0.0 ? Round2(extraLivesShown * 10.0 / movingMinutes) : 0.0}};
    // The count tells an empty list from a real 0: with no rounds with a loss, min and median are
    // 0 as well.
    j["first_loss_s"] = {{"rounds_with_a_loss", firstLoss.size()},
                         {"min", Round2(Percentile(firstLoss, 0.0f))},
                         {"median", Round2(Percentile(firstLoss, 0.5f))}};
    j["without_paddle_hit_s"] = {{"median", Round2(Percentile(withoutHit, 0.5f))},
                                 {"max", Round2(Percentile(withoutHit, 1.0f))}};
    // Starts as an object so that a level without obstacles is written as {} and not as null.
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (const auto& [name, o] : obstacles)
        kinds[name] = {{"appearances", o.appearances},
                       {"lives_lost", o.lost},
                       {"lost_share", Share(o.lost, o.appearances)},
                       {"lost_share_95", Interval(o.lost, o.appearances)},
                       {"median_hold_s", Round2(Percentile(o.holds, 0.5f))},
                       {"max_hold_s", Round2(Percentile(o.holds, 1.0f))}};
    j["obstacles"] = kinds;
    return j;
}

// Expects the JSON that Level returns: the keys are read without a check, so none of them may be
// missing. The paddle-hit and hold rules compare figures already rounded to two decimals, and a
// value equal to its limit passes.
std::vector<std::string> BalanceSummary::Violations(const nlohmann::ordered_json& level, Game::BotSkill skill,
                                                    const FairnessLimits& limits) {
    std::vector<std::string> out;
    const float withoutHit = level["without_paddle_hit_s"]["max"].get<float>();
    if (withoutHit > limits.withoutPaddleHitSeconds)
        out.push_back(fmt::format("a puck went {:.1f} s without a paddle hit (limit {:.0f} s)", withoutHit,
                                  limits.withoutPaddleHitSeconds));
    // The share rule covers the expert and player skills only; -1 switches it off for the others.
    const float lossLimit = skill == Game::BotSkill::Expert   ? limits.expertLossShare
                            : skill == Game::BotSkill::Player ? limits.playerLossShare
                                                              : -1.0f;
    for (const auto& [name, o] : level["obstacles"].items()) {
        const float hold = o["max_hold_s"].get<float>();
        if (hold > limits.holdSeconds)
            out.push_back(fmt::format("{} held the puck for {:.1f} s (limit {:.0f} s)", name, hold,
                                      limits.holdSeconds));
        const int appearances = o["appearances"].get<int>(), lost = o["lives_lost"].get<int>();
        // Skips only the share rule. The hold rule above has already been applied, whatever the
        // skill.
        if (lossLimit < 0.0f || appearances == 0) continue;
        const auto [low, high] = Wilson95(lost, appearances);
        // Testing the low end asks for firm evidence. 5 lives in 20 appearances is a share of 25
        // %, with an interval of about 11 to 47 %: that breaks the expert limit of 5 % but not the
        // player limit of 15 %.
        if (low > lossLimit)
            out.push_back(fmt::format("the {} bot lost {} lives in {} appearances of {} (95 % from {:.0f} to "
                                      "{:.0f} %, limit {:.0f} %)",
                                      Game::ToString(skill), lost, appearances, name, low * 100.0,
                                      high * 100.0, lossLimit * 100.0f));
    }
    return out;
}

// Returns string literals, so the pointer stays valid and the caller must not free it.
const char* BalanceSummary::SkillNote(Game::BotSkill skill) {
    switch (skill) {
    case Game::BotSkill::Expert:
        return "expert: no reaction time, no aim error, perfect prediction; an upper bound no person reaches";
    case Game::BotSkill::Player:
        return "player: a person's reaction time, finger speed and aim on a touch screen";
    default:
        return "novice and medium: a lagging aim with blunder dice; for comparison with older reports";
    }
}

// Takes the whole report: an optional "bot_note", and "levels" with one entry of figures per level
// name. It loops over the levels three times so that the level table, the obstacle table and the
// broken rules stay separate blocks.
std::string BalanceSummary::Table(const nlohmann::ordered_json& report) {
    std::string out;
    if (report.contains("bot_note")) out += report["bot_note"].get<std::string>() + "\n\n";
    // The header widths have to match the composed cells of the rows: "passed med/p90" is 14 wide
    // because its cell is 10 + 1 + 3, and "lives (no obs.)" is 15 for 8 + 1 + 5 + 1.
    out += fmt::format("{:<10} {:>6} {:>6} {:>14} {:>7} {:>13} {:>11} {:>11} {:>15} {:>7} {:>9} {:>8}\n",
                       "level", "rounds", "overs", "passed med/p90", "unlock", "unlock min", "secs/round",
                       "hits/round", "lives (no obs.)", "extras", "xlife/10m", "no hit");
    for (const auto& [level, l] : report["levels"].items()) {
        const auto& p = l["obstacles_passed"];
        const auto& u = l["unlock_minutes"];
        const auto& lives = l["lives_lost"];
        out += fmt::format("{:<10} {:>6} {:>6} {:>10}/{:>3} {:>6.0f}% {:>6.1f}/{:>6.1f} {:>11.0f} {:>11.0f} "
                           "{:>8}({:>5}) {:>7} "
                           "{:>9.2f} {:>7.1f}s\n",
                           level, l["rounds"].get<int>(), l["game_overs"].get<int>(), p["median"].get<int>(),
                           p["p90"].get<int>(), l["reached_unlock_share"].get<float>() * 100.0f,
                           u["median"].get<float>(), u["p90"].get<float>(),
                           l["seconds_per_round"]["median"].get<float>(),
                           l["paddle_hits_per_round"]["median"].get<float>(), lives["total"].get<int>(),
                           lives["without_obstacle"].get<int>(), l["extras_lost"].get<int>(),
                           l["extra_lives_shown"]["per_10_minutes"].get<float>(),
                           l["without_paddle_hit_s"]["max"].get<float>());
    }
    out += fmt::format("\n{:<10} {:<22} {:>11} {:>10} {:>6} {:>11} {:>11} {:>9}\n", "level", "obstacle",
                       "appearances", "lives lost", "share", "95 %", "median hold", "max hold");
    for (const auto& [level, l] : report["levels"].items())
        for (const auto& [name, o] : l["obstacles"].items()) {
            // Low end first, then high end, as Interval writes them; both are shares and are
            // turned into percentages here.
            const auto& ci = o["lost_share_95"];
            out += fmt::format(
                "{:<10} {:<22} {:>11} {:>10} {:>5.0f}% {:>4.0f}-{:>4.0f}% {:>10.2f}s {:>8.2f}s\n", level,
                name, o["appearances"].get<int>(), o["lives_lost"].get<int>(),
                o["lost_share"].get<float>() * 100.0f, ci[0].get<float>() * 100.0f,
                ci[1].get<float>() * 100.0f, o["median_hold_s"].get<float>(), o["max_hold_s"].get<float>());
        }
    // Comes last, and prints nothing when no level has a broken rule.
    for (const auto& [level, l] : report["levels"].items())
        for (const auto& v : l["fairness_violations"])
            out += fmt::format("UNFAIR {}: {}\n", level, v.get<std::string>());
    return out;
}

} // namespace Plonkett::Core
