// Stored settings: text, integer and real values by key, kept in an SQLite file in the data folder.
// Reads and writes go to memory; Save() commits every change since the last save in one transaction,
// on a writer thread where there are threads (the browser build commits at once).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    /// Value under the key, or the default when the key is missing or holds another kind of value.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    /// The text under the key copied into `value`, reusing its storage; false (and `value` left alone)
    /// when the key is missing or holds another kind of value.
    static bool TryGetString(const std::string& key, std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Commits all changes since the last save in one durable transaction (WAL, synchronous FULL).
    /// The changes are handed to the writer thread and the call returns at once; a save asked for while
    /// one is being written joins the next. Returns the save's number (0 when no store is open); saves
    /// that join one share its number, numbers never go back, and a commit reported with number n
    /// holds every save up to n. A failed commit is
    /// logged, makes canSave() false for the rest of the run, and its changes stay pending for the next
    /// Save (newer changes to the same keys win).
    static uint64_t Save();
    /// Blocks until every save asked for so far is written (or failed), then reports the outcomes as
    /// ReportSaves does. For shut-down and tests; the game itself never waits.
    static void WaitForSaves();
    /// Reports the writer's outcomes on the calling (main) thread: failures to the log, the highest
    /// committed number to the commit listener. The platform system calls it at the start of each frame.
    static void ReportSaves();
    /// Number of the latest save known (reported) to be committed; 0 before the first.
    static uint64_t committedSave();
    /// Number of the latest save asked for; 0 before the first.
    static uint64_t requestedSave();
    /// Called on the main thread, from ReportSaves, with the number of the latest committed save.
    static void SetCommitListener(std::function<void(uint64_t)> listener);

    /// Opens the store at this file path (tests, --data-dir); default under SDL_GetPrefPath.
    /// Any store already open is saved and closed first. A file that is not a readable store is moved
    /// aside (logged as an error) and a fresh store starts, keeping whatever rows could still be read.
    static void Open(const std::string& filePath);
    /// Saves pending changes and closes the file; the next call opens the default store again.
    static void Close();
    /// False when changes can only be kept in memory: no data folder, a store that cannot be written
    /// (a read-only one is still read), or any save of this run that failed (reported so far). The
    /// player should be told that progress is not saved.
    static bool canSave();
    /// Path of the open store's file; empty when none is open or the store only lives in memory.
    static std::string filePath();
    /// One text value of a store file read without opening it as the store: nothing is created, moved
    /// or written. Nothing when the file cannot be read (the reason goes to `why` when given), or the
    /// key is missing or holds no text (`why` is then left empty).
    static std::optional<std::string> PeekString(const std::string& filePath, const std::string& key,
                                                 std::string* why = nullptr);
    /// File name of the store inside the data folder.
    static constexpr const char* FILE_NAME = "prefs.sqlite";
};

} // namespace Engine
