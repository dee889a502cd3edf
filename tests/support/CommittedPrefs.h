// Reads a stored-settings file through a separate SQLite connection, which sees only committed data:
// what a crash would leave on disk once the saves asked for so far are written.
#pragma once
#include "engine/platform/PlayerPrefs.h"
#include <optional>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

class CommittedPrefs {
public:
    explicit CommittedPrefs(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Close();
    }
    ~CommittedPrefs() { Close(); }
    CommittedPrefs(const CommittedPrefs&) = delete;
    CommittedPrefs& operator=(const CommittedPrefs&) = delete;

    /// The committed value under the key as text (numbers in SQLite's text form); nothing when absent.
    std::optional<std::string> Get(const std::string& key) const {
        std::optional<std::string> out;
        sqlite3_stmt* st = Prepare("SELECT value FROM prefs WHERE key = ?1");
        if (!st) return out;
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    /// Committed text values whose keys match an SQL LIKE pattern, by key.
    std::vector<std::pair<std::string, std::string>> Like(const std::string& pattern) const {
        std::vector<std::pair<std::string, std::string>> out;
        sqlite3_stmt* st = Prepare("SELECT key, value FROM prefs WHERE key LIKE ?1 ORDER BY key");
        if (!st) return out;
        sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                             reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return out;
    }
    /// Number of committed rows; -1 when the file cannot be read as a store.
    int Count() const {
        sqlite3_stmt* st = Prepare("SELECT COUNT(*) FROM prefs");
        if (!st) return -1;
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }
    /// "ok" for an intact file.
    std::string IntegrityCheck() const {
        sqlite3_stmt* st = Prepare("PRAGMA integrity_check");
        if (!st) return "unreadable";
        std::string out = sqlite3_step(st) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                              : "unreadable";
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3_stmt* Prepare(const char* sql) const {
        Engine::PlayerPrefs::WaitForSaves(); // every read sees the saves asked for before it
        sqlite3_stmt* st = nullptr;
        if (!mDb || sqlite3_prepare_v2(mDb, sql, -1, &st, nullptr) != SQLITE_OK) return nullptr;
        return st;
    }
    void Close() {
        if (mDb) sqlite3_close(mDb);
        mDb = nullptr;
    }
    sqlite3* mDb = nullptr;
};

} // namespace Testing
