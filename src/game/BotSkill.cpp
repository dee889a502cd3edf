/*
 * Converts bot skills to and from their text names and supplies the tuning numbers AutoplayBot
 * aims with.
 */
#include "game/BotSkill.h"

namespace Plonkett::Game {

// The match is exact and case-sensitive, so "Expert" gives nothing.
std::optional<BotSkill> ParseBotSkill(std::string_view name) {
    if (name == "novice") return BotSkill::Novice;
    if (name == "medium") return BotSkill::Medium;
    if (name == "expert") return BotSkill::Expert;
    if (name == "player") return BotSkill::Player;
    return std::nullopt;
}

const char* ToString(BotSkill skill) {
    switch (skill) {
    case BotSkill::Novice:
        return "novice";
    case BotSkill::Expert:
        return "expert";
    case BotSkill::Player:
        return "player";
    default:
        return "medium";
    }
}

// Player shares Medium's numbers through the default, but AutoplayBot::Aim returns before using
// its reaction time or errors.
BotSkillTuning TuningFor(BotSkill skill) {
    switch (skill) {
    case BotSkill::Novice:
        return {0.2f, 0.8f, 0.06f, true};
    case BotSkill::Expert:
        return {0.0f, 0.0f, 0.0f, true};
    default:
        return {0.1f, 0.5f, 0.006f, true};
    }
}

} // namespace Plonkett::Game
