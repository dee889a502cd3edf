// The single-player round in play, kept under its own stored key ("openround") so that a round that ends
// with the game's process (the window closed, the game killed) still counts: at the next start its points
// go to the level's stats and high-score table as a game over would have sent them. A round left through
// the menu or a restart counts as before, and a round whose score is already in the table is not kept.
#pragma once
#include <string>

namespace Plonkett::Game {

struct GameLevelDefinition;

class OpenRound {
public:
    static constexpr const char* PREFS_KEY = "openround";

    struct Numbers {
        std::string level;
        int points = 0;
        int obstaclesPassed = 0;
        int livesUsed = 0;
        /// The game over has written the level's stats; only the table entry is missing.
        bool statsRecorded = false;
        bool operator==(const Numbers&) const = default;
    };

    /// Keeps the round's numbers (in memory; they reach the disk with the store's next save).
    static void Keep(const Numbers& numbers);
    /// Forgets the round: it was left in the game, or its score is in the table.
    static void Forget();
    /// Counts a round kept by an earlier run of the game, then forgets it; a round kept by this run is
    /// only forgotten. Runs once per process; the round and the menu call it when they start.
    static void SettleEarlierRun();

    /// Forgets that this process has settled (for tests that start a fresh profile in one process).
    static void ResetState();

    /// The numbers as stored ("Original|120|3|0|1"), and back; false for text that is not that.
    static std::string Write(const Numbers& numbers);
    static bool Read(const std::string& text, Numbers& numbers);
};

} // namespace Plonkett::Game
