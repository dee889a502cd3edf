// The moments that matter to a player's progress (a round's end, a spent life, an unlock, lives given)
// commit all of it at once: the stats model with its lives, unlocks and high-score tables, the
// high-score dates, the application record and the settings, in one transaction. Once a commit is
// written, a line in the log says what it held, so that a run that was killed can be checked against
// what its store kept (a debug line: a normal run's console stays quiet).
#pragma once
#include <cstdint>
#include <string_view>

namespace Plonkett {

class ProgressSave {
public:
    /// A single-player round's entry in its level's high-score table.
    struct RoundEnd {
        std::string_view level;
        int32_t score = 0;
        int rank = -1;    ///< as AddScore reported it; -1 when the score did not enter the table
        int64_t date = 0; ///< Unix seconds recorded with the entry
    };

    /// Writes every model into the stored settings and asks for one commit (written off the frame).
    /// `moment` names the occasion in the log line.
    static void Commit(std::string_view moment);
    static void Commit(std::string_view moment, const RoundEnd& round);
    /// Asks for a commit of the store as it stands, without writing the models into it first (for the
    /// round in play, kept every few seconds, whose `round` has no rank yet); logged like a commit, but
    /// without the stats model's save time and lives, which this save did not write.
    static void SaveAsItStands(std::string_view moment, const RoundEnd& round);

    /// Start of the log line written for each commit, followed by a JSON object: "moment", "timestamp"
    /// (the stats model's save time) and "lives" when the models were written, and for a round's end
    /// "level", "score", "rank", "date".
    static constexpr const char* LOG_PREFIX = "Progress saved: ";

private:
    static void Commit(std::string_view moment, const RoundEnd* round);
    /// Saves the store and logs the line once the save is written.
    static void SaveAndNote(std::string_view moment, const RoundEnd* round, bool wroteModels);
};

} // namespace Plonkett
