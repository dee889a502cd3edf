// An unlock earned in a round, for the unlock reveal.
#pragma once
#include <string>

namespace Plonkett::Game {

enum class GameUnlockItemType { Level = 0 };

struct GameUnlockItem {
    GameUnlockItemType Type = GameUnlockItemType::Level;
    /// For a level: the level's id name, e.g. "Pinball".
    std::string Id;
    bool operator==(const GameUnlockItem&) const = default;
};

} // namespace Plonkett::Game
