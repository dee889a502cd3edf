// Level ids to and from their names.
#include "game/GameLevelId.h"
#include "persistence/CaseInsensitiveMap.h"
#include <array>
#include <utility>

namespace Plonkett::Game {

namespace {
// One table serves both directions, so a new level needs a row here and a larger array size.
constexpr std::array<std::pair<GameLevelId, const char*>, 6> NAMES{{
    {GameLevelId::None, "None"},
    {GameLevelId::Original, "Original"},
    {GameLevelId::EightBit, "EightBit"},
    {GameLevelId::Pinball, "Pinball"},
    {GameLevelId::Dark, "Dark"},
    {GameLevelId::MiniGolf, "MiniGolf"},
}};
} // namespace

std::string ToString(GameLevelId id) {
    for (const auto& [value, name] : NAMES)
        if (value == id) return name;
    return "None";
}

// The text "None" parses successfully to None, so a result doesn't prove that a playable level was
// named; GameLevelDefinition::Find then returns null for it.
std::optional<GameLevelId> ParseGameLevelId(std::string_view name) {
    for (const auto& [value, text] : NAMES)
        if (Corvane::Persistence::EqualsIgnoreCase(name, text)) return value;
    return std::nullopt;
}

} // namespace Plonkett::Game
