// How well the autoplay bot plays. Novice and medium lag behind their aim and roll blunder dice; the expert
// reacts at once and aims perfectly, an upper bound no person reaches; the player models a person's
// reaction, finger and aim on a touch screen (PlayerFinger).
#pragma once
#include <optional>
#include <string_view>

namespace Plonkett::Game {

enum class BotSkill { Novice = 0, Medium = 1, Expert = 2, Player = 3 };

/// The skill named "novice", "medium", "expert" or "player"; nothing for any other text.
std::optional<BotSkill> ParseBotSkill(std::string_view name);
const char* ToString(BotSkill skill);

struct BotSkillTuning {
    /// Seconds the aim takes to catch up with its target (about two thirds of the way); 0 is at once.
    float reactionTime = 0.0f;
    /// Largest everyday aiming error as a share of the paddle's half height, drawn for each approach.
    float aimError = 0.0f;
    /// Chance that an approach is misjudged: the aim is off by one and a half to two and a half half
    /// heights, a miss unless the puck turns.
    float blunderChance = 0.0f;
    /// Aim at the predicted crossing (with wall bounces) instead of the puck's present height.
    bool predicts = false;
};

BotSkillTuning TuningFor(BotSkill skill);

} // namespace Plonkett::Game
