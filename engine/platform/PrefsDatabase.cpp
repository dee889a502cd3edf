// SQLite storage for stored settings. One table of key → value, where the value's SQLite type (TEXT,
// INTEGER, REAL) is the kind of setting. WAL with synchronous FULL makes each commit durable.
#include "engine/platform/PrefsDatabase.h"
#include "engine/base/Log.h"
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <thread>

namespace Engine::Platform {

namespace {
// Another running copy may hold the write lock for the length of one commit.
constexpr int BUSY_TIMEOUT_MS = 5000;
constexpr int OPEN_RETRIES = 40;

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, column);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return PrefValue{static_cast<int>(v)};
    }
    case SQLITE_FLOAT:
        return PrefValue{static_cast<float>(sqlite3_column_double(st, column))};
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return PrefValue{std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column)))};
    }
    default:
        return std::nullopt;
    }
}

// Reads rows until the first error; returns the SQLite code that ended the scan.
int ReadRows(sqlite3* db, std::map<std::string, PrefValue>& rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!key) continue;
        if (auto v = ReadValue(st, 1)) rows[key] = std::move(*v);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A store whose creation was cut short has no tables at all: it holds nothing yet, which is not damage.
bool HasNoTables(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master", -1, &st, nullptr) != SQLITE_OK)
        return false;
    const bool none = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
    sqlite3_finalize(st);
    return none;
}

// Opens a store, reads every row and closes it.
bool ReadAll(const std::string& target, int flags, std::map<std::string, PrefValue>& rows, std::string* why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) rc = ReadRows(db, rows);
    const std::string error = rc == SQLITE_OK ? std::string() : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (rc == SQLITE_ERROR && HasNoTables(db)) rc = SQLITE_OK;
    if (rc != SQLITE_OK && why) *why = error;
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

std::string AsidePath(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = fmt::format("{}.damaged-{}", path, stamp);
    std::string candidate = base;
    for (int i = 1; std::filesystem::exists(candidate); ++i)
        candidate = fmt::format("{}-{}", base, i);
    return candidate;
}
} // namespace

bool PrefsDatabase::ReadRolledBackCopy(const std::string& path, std::map<std::string, PrefValue>& rows,
                                       std::string* why) {
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "plonkett-peek-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        if (why) *why = "no temporary folder for a copy of a store with an unfinished change";
        return false;
    }
    const std::string copy = (std::filesystem::path(folder) / "prefs.sqlite").string();
    bool ok = std::filesystem::copy_file(path, copy, ec) && !ec;
    ok = ok && std::filesystem::copy_file(path + "-journal", copy + "-journal", ec) && !ec;
    if (!ok && why) *why = "cannot copy a store with an unfinished change: " + ec.message();
    ok = ok && ReadAll(copy, SQLITE_OPEN_READWRITE, rows, why);
    std::filesystem::remove_all(folder, ec);
    return ok;
}

bool PrefsDatabase::ReadOnly(const std::string& path, std::map<std::string, PrefValue>& rows,
                             std::string* why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (why) *why = std::filesystem::exists(path, ec) ? "it is not a file" : "there is no such file";
        return false;
    }
    // A change cut short in rollback mode (the switch to WAL of a store being created) leaves a hot
    // journal that only a writer can roll back: read a copy, rolled back where it lies.
    if (std::filesystem::file_size(path + "-journal", ec) > 0 && !ec)
        return ReadRolledBackCopy(path, rows, why);
    // A closed store has no write-ahead log, or an empty one (left by an open that could not write):
    // read it as immutable, so that SQLite creates no -wal/-shm files beside it and needs no room for
    // them. A store in use keeps its log, which the reader must see.
    std::string target = path;
    int flags = SQLITE_OPEN_READONLY;
    const auto logSize = std::filesystem::file_size(path + "-wal", ec);
    if (ec || logSize == 0) {
        target = "file:";
        for (char c : path) {
            if (c == '%' || c == '?' || c == '#')
                target += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                target += c;
        }
        target += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    return ReadAll(target, flags, rows, why);
}

PrefsDatabase::~PrefsDatabase() {
    Close();
}

void PrefsDatabase::Finalize() {
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    mUpsert = mDelete = nullptr;
}

void PrefsDatabase::Close() {
    Finalize();
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
}

bool PrefsDatabase::Exec(const char* sql) {
    return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PrefsDatabase::OpenResult PrefsDatabase::TryOpen(const std::string& path,
                                                 std::map<std::string, PrefValue>& rows, std::string& why) {
    int rc = sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(code);
        const int primary = code & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::Busy;
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, BUSY_TIMEOUT_MS);
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
    };
    for (const char* sql : setup)
        if ((rc = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    // quick_check finds damaged pages that a plain read of the table might not touch.
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK) return fail(rc);
    std::string verdict;
    if ((rc = sqlite3_step(st)) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        why = "integrity check failed: " + verdict;
        return OpenResult::Damaged;
    }
    if ((rc = ReadRows(mDb, rows)) != SQLITE_OK) return fail(rc);
    // A file SQLite could open only for reading (its mode, or a header that allows no writes) opens
    // without complaint, and every commit would fail.
    if (sqlite3_db_readonly(mDb, "main") == 1) {
        why = "the file can only be read";
        return OpenResult::Failed;
    }

    const char* upsert =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if ((rc = sqlite3_prepare_v3(mDb, upsert, -1, SQLITE_PREPARE_PERSISTENT, &mUpsert, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(mDb, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                 &mDelete, nullptr)) != SQLITE_OK)
        return fail(rc);
    return OpenResult::Ok;
}

bool PrefsDatabase::Open(const std::string& path, std::map<std::string, PrefValue>& rows) {
    Close();
    mPath = path;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    std::string why;
    OpenResult result = TryOpen(path, rows, why);
    // A second copy starting while the first creates or checkpoints the file can find it locked
    // beyond the busy timeout (switching to WAL does not wait); try again rather than lose its saves.
    for (int attempt = 0; result == OpenResult::Busy && attempt < OPEN_RETRIES; ++attempt) {
        Close();
        rows.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        result = TryOpen(path, rows, why);
    }
    if (result == OpenResult::Ok) return true;
    if (result == OpenResult::Failed || result == OpenResult::Busy) {
        Close();
        rows.clear();
        // A store that cannot be written (a read-only folder or file) still holds the player's progress.
        if (ReadOnly(path, rows)) {
            Log::Error(fmt::format("The stored settings at {} cannot be written ({}); the stored progress is "
                                   "loaded, but progress cannot be saved",
                                   path, why));
        } else {
            rows.clear();
            Log::Error(fmt::format("Cannot open the stored settings at {}: {}; progress cannot be saved",
                                   path, why));
        }
        return false;
    }

    // Damaged: keep what can still be read, move the file aside, start again with the salvage.
    std::map<std::string, PrefValue> salvaged = rows;
    if (mDb) ReadRows(mDb, salvaged);
    Close();
    const std::string aside = AsidePath(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error(fmt::format("The stored settings at {} are damaged ({}) and cannot be moved aside: {}",
                               path, why, ec.message()));
        rows.clear();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    Log::Error(
        fmt::format("The stored settings at {} are damaged ({}); moved the file to {} and started a fresh "
                    "store with {} readable value(s)",
                    path, why, aside, salvaged.size()));
    rows.clear();
    if (TryOpen(path, rows, why) != OpenResult::Ok) {
        Log::Error(fmt::format("Cannot create fresh stored settings at {}: {}", path, why));
        Close();
        return false;
    }
    std::map<std::string, std::optional<PrefValue>> changes(salvaged.begin(), salvaged.end());
    if (!changes.empty() && Commit(false, changes)) rows = std::move(salvaged);
    return true;
}

bool PrefsDatabase::Commit(bool clearAll, const std::map<std::string, std::optional<PrefValue>>& changes,
                           std::string* error) {
    if (!mDb) return false;
    // IMMEDIATE takes the write lock up front, so a second running copy waits instead of failing mid-way.
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && clearAll) ok = Exec("DELETE FROM prefs");
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* st = value ? mUpsert : mDelete;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (auto* s = std::get_if<std::string>(&*value))
                sqlite3_bind_text(st, 2, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            else if (auto* i = std::get_if<int>(&*value))
                sqlite3_bind_int(st, 2, *i);
            else
                sqlite3_bind_double(st, 2, static_cast<double>(std::get<float>(*value)));
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        std::string why =
            fmt::format("Saving the stored settings at {} failed: {}", mPath, sqlite3_errmsg(mDb));
        if (error)
            *error = std::move(why);
        else
            Log::Error(why);
        if (!sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
    }
    return ok;
}

} // namespace Engine::Platform
