// The SQLite file behind PlayerPrefs: opening with recovery, loading every row, committing changes.
// Private to the platform layer; not thread-safe on its own (PlayerPrefs serialises access).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Platform {

using PrefValue = std::variant<std::string, int, float>;

class PrefsDatabase {
public:
    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Opens or creates the store and reads every row into `rows`. A file that is not a database or is
    /// damaged is renamed aside and replaced by a fresh store holding the rows that could be salvaged.
    /// False (logged) when the file cannot be written; the file is then left untouched, and `rows`
    /// holds what a read-only look at it found.
    bool Open(const std::string& path, std::map<std::string, PrefValue>& rows);
    void Close();
    /// Reads every row of an existing store file through a read-only connection, creating and changing
    /// nothing; false when there is no such file or it cannot be read as a store, with the reason in
    /// `why` when given.
    static bool ReadOnly(const std::string& path, std::map<std::string, PrefValue>& rows,
                         std::string* why = nullptr);
    bool isOpen() const { return mDb != nullptr; }

    /// Writes the changes in one transaction: everything is deleted first when `clearAll`, then each
    /// key is set (a value) or deleted (nullopt). False when nothing was committed: the reason goes to
    /// `error` when given (a writer thread, which must not log), else to the log.
    bool Commit(bool clearAll, const std::map<std::string, std::optional<PrefValue>>& changes,
                std::string* error = nullptr);

private:
    /// Busy: another running copy holds a lock that outlasted the busy timeout; worth trying again.
    enum class OpenResult { Ok, Damaged, Busy, Failed };
    OpenResult TryOpen(const std::string& path, std::map<std::string, PrefValue>& rows, std::string& why);
    static bool ReadRolledBackCopy(const std::string& path, std::map<std::string, PrefValue>& rows,
                                   std::string* why);
    bool Exec(const char* sql);
    void Finalize();

    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    std::string mPath;
};

} // namespace Engine::Platform
