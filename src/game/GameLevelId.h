// The five levels. Wherever a level id becomes text it is the member's name ("Pinball"), never a number.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Plonkett::Game {

enum class GameLevelId {
    None = 0,
    Original = 1,
    EightBit = 2,
    Pinball = 3,
    Dark = 4,
    MiniGolf = 5,
};

/// The member's name ("EightBit"); "None" for None and for values that name no member.
std::string ToString(GameLevelId id);
/// The member named by the text, ignoring ASCII case ("pinball" → Pinball); nothing for other text.
std::optional<GameLevelId> ParseGameLevelId(std::string_view name);

} // namespace Plonkett::Game
