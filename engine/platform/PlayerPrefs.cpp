// PlayerPrefs: an in-memory view of the stored settings plus the changes not yet saved. The store opens
// on first use (the default file in the data folder) unless Open chose a file first.
#include "engine/platform/PlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PrefsDatabase.h"
#include "engine/platform/WebStorage.h"
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <mutex>

namespace Engine {

using Platform::PrefValue;

namespace {

struct Store {
    std::mutex mutex;
    bool opened = false;
    std::string path;
    Platform::PrefsDatabase db;
    std::map<std::string, PrefValue> values;
    using Changes = std::map<std::string, std::optional<PrefValue>>;
    Changes changes;
    // Entries of saved changes, kept with their text's storage so that the next change to a key takes
    // no memory: a game saves the same few keys after every round.
    Changes saved;
    bool clearAll = false;

    void OpenAt(const std::string& file) {
        values.clear();
        changes.clear();
        clearAll = false;
        path = file;
        opened = true;
        if (file.empty() || !db.Open(file, values)) path.clear();
    }
    void EnsureOpen() {
        if (opened) return;
        const std::string dir = Platform::DataDirectory();
        if (dir.empty())
            Log::Error("No data folder can be found or created (check HOME and XDG_DATA_HOME); progress "
                       "cannot be saved");
        OpenAt(dir.empty() ? std::string() : (std::filesystem::path(dir) / PlayerPrefs::FILE_NAME).string());
    }
    void Commit() {
        if (!db.isOpen() || (changes.empty() && !clearAll)) return;
        if (db.Commit(clearAll, changes)) {
            saved.merge(changes);
            changes.clear();
            clearAll = false;
            Platform::WebStorage::Persist();
        }
    }
    void CloseNow() {
        if (!opened) return;
        Commit();
        db.Close();
        values.clear();
        changes.clear();
        saved.clear();
        clearAll = false;
        path.clear();
        opened = false;
    }
    template <typename T> T Get(const std::string& key, const T& fallback) {
        std::lock_guard lock(mutex);
        EnsureOpen();
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : fallback;
    }
    // Written over in place: setting a key again to a text no longer than before takes no memory.
    template <typename T> static void Assign(PrefValue& slot, const T& value) {
        if (T* held = std::get_if<T>(&slot))
            *held = value;
        else
            slot = value;
    }
    template <typename T> void Set(const std::string& key, const T& value) {
        std::lock_guard lock(mutex);
        EnsureOpen();
        Assign(values[key], value);
        std::optional<PrefValue>& change = Change(key);
        if (!change)
            change.emplace(value);
        else
            Assign(*change, value);
    }
    std::optional<PrefValue>& Change(const std::string& key) {
        auto it = changes.find(key);
        if (it != changes.end()) return it->second;
        if (saved.empty()) return changes[key];
        // The key's own entry if it was saved before, so its text fits; else any, renamed.
        auto kept = saved.find(key);
        const bool own = kept != saved.end();
        Changes::node_type node = saved.extract(own ? kept : saved.begin());
        if (!own) node.key() = key;
        return changes.insert(std::move(node)).position->second;
    }
};

Store& S() {
    static Store store;
    return store;
}

std::string AsText(const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    return fmt::format("{}", std::get<float>(value));
}

} // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return S().Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    S().Set(key, value);
}
bool PlayerPrefs::TryGetString(const std::string& key, std::string& value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    auto it = s.values.find(key);
    const std::string* held = it == s.values.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (!held) return false;
    value.assign(*held);
    return true;
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return S().Get<int>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    S().Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return S().Get<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    S().Set(key, value);
}

std::string PlayerPrefs::GetAsText(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    auto it = s.values.find(key);
    return it == s.values.end() ? std::string() : AsText(it->second);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    return s.values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    s.values.erase(key);
    s.Change(key) = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    s.values.clear();
    s.changes.clear();
    s.clearAll = true;
}

void PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    s.Commit();
}

void PlayerPrefs::Open(const std::string& filePath) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseNow();
    s.OpenAt(filePath);
}

void PlayerPrefs::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseNow();
}

bool PlayerPrefs::canSave() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    return s.db.isOpen();
}

std::string PlayerPrefs::filePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.path;
}

std::optional<std::string> PlayerPrefs::PeekString(const std::string& filePath, const std::string& key,
                                                   std::string* why) {
    std::map<std::string, Platform::PrefValue> rows;
    if (why) why->clear();
    if (!Platform::PrefsDatabase::ReadOnly(filePath, rows, why)) return std::nullopt;
    auto it = rows.find(key);
    if (it == rows.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    if (why) *why = fmt::format("\"{}\" holds the number {}, not text", key, AsText(it->second));
    return std::nullopt;
}

} // namespace Engine
