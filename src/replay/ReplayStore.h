// The replays kept in the data folder's "replays" folder: per level the last round played and the best
// single-player round, so at most two files a level, each written whole or not at all.
#pragma once
#include "replay/ReplayTape.h"
#include <optional>
#include <string>

namespace Plonkett::Replay {

class ReplayStore {
public:
    static constexpr const char* FOLDER = "replays";
    /// The folder in the data folder; empty when there is no data folder.
    static std::string Folder();
    /// Path of the level's last or best replay (whether or not it exists).
    static std::string PathOf(const std::string& level, bool best);
    /// Writes the tape as the level's last round, and as its best when it beats the one kept.
    /// Failures are logged; a tape too large for a replay file is not kept.
    static void Keep(const Tape& tape);
    /// The level's kept replay, when one can be read.
    static std::optional<Tape> Load(const std::string& level, bool best);

    /// The folder beside the data folder where replays are shared ("<data folder>-replays"); empty when
    /// there is no data folder.
    static std::string ExchangeFolder();
    struct Shared {
        std::string path;  ///< the file written or read
        std::string error; ///< empty when it worked
        std::optional<Tape> tape;
    };
    /// Writes a copy of the level's best replay into the exchange folder, named by level and score.
    static Shared Export(const std::string& level);
    /// The newest readable replay of the level in the exchange folder.
    static Shared ImportNewest(const std::string& level);
};

} // namespace Plonkett::Replay
