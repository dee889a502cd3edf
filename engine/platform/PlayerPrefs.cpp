// PlayerPrefs: an in-memory view of the stored settings plus the changes not yet saved. The store opens
// on first use (the default file in the data folder) unless Open chose a file first.
#include "engine/platform/PlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PrefsDatabase.h"
#include "engine/platform/WebStorage.h"
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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
    bool failed = false;
    // Main thread only: a store that keeps failing the same way is reported once, and once more when it
    // saves again, instead of once per save.
    std::string lastError;
    int repeats = 0;

    // The writer thread and its hand-over; every member below is guarded by `mutex`.
    struct Outcome {
        uint64_t save = 0;
        bool ok = true;
        std::string error;
    };
    std::condition_variable wake; // work for the writer, or the writer done
    std::unique_ptr<std::thread> writer;
    pid_t writerProcess = 0;
    bool stopping = false;
    bool writing = false;
    uint64_t asked = 0; // the number of the latest save asked for
    uint64_t taken = 0; // the latest save the writer has taken (or committed on the main thread)
    uint64_t committed = 0;
    std::vector<Outcome> outcomes, reporting;
    std::function<void(uint64_t)> listener;

    ~Store() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // A forked child has the handle but not the thread.
        if (writer && writerProcess == getpid())
            writer->join();
        else
            (void)writer.release();
    }

    void OpenAt(const std::string& file) {
        values.clear();
        changes.clear();
        clearAll = false;
        failed = false;
        lastError.clear();
        repeats = 0;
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
    bool HasChanges() const { return !changes.empty() || clearAll; }

    // Writes the batch; the lock is released for the commit itself, which only this thread (or the main
    // thread once the writer is idle) runs. Failed changes go back under the newer ones.
    void CommitBatch(std::unique_lock<std::mutex>& lock, uint64_t save) {
        Changes batch;
        batch.swap(changes);
        const bool clear = std::exchange(clearAll, false);
        taken = save;
        writing = true;
        lock.unlock();
        std::string error;
        const bool ok = db.Commit(clear, batch, &error);
        lock.lock();
        writing = false;
        if (ok) {
            saved.merge(batch);
            Platform::WebStorage::Persist(); // the browser's copy follows each commit
        } else {
            changes.merge(batch);
            clearAll = clearAll || clear;
        }
        outcomes.push_back({save, ok, std::move(error)});
        wake.notify_all();
    }
    void WriterLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || asked > taken; });
            if (asked <= taken) return;
            CommitBatch(lock, asked);
        }
    }
#ifndef __EMSCRIPTEN__
    void StartWriter() {
        if (writer && writerProcess == getpid()) return;
        (void)writer.release(); // a handle inherited through fork names no thread here
        writerProcess = getpid();
        writer = std::make_unique<std::thread>([this] { WriterLoop(); });
    }
#endif
    uint64_t AskSave(std::unique_lock<std::mutex>& lock) {
        if (!db.isOpen()) return 0;
        // Changes made while a save waits to be taken go with it: the writer takes all there are.
        if (!HasChanges() || asked > taken) return asked;
        ++asked;
        outcomes.reserve(8);
        reporting.reserve(8);
#ifdef __EMSCRIPTEN__
        // No threads in the browser: commit now.
        CommitBatch(lock, asked);
#else
        (void)lock;
        StartWriter();
        wake.notify_all();
#endif
        return asked;
    }
    void WaitIdle(std::unique_lock<std::mutex>& lock) {
        wake.wait(lock, [this] { return taken >= asked && !writing; });
    }
    // Main thread only: failures to the log and the flag, the latest committed save to the listener.
    void Report(std::unique_lock<std::mutex>& lock) {
        if (outcomes.empty()) return;
        reporting.swap(outcomes);
        const uint64_t before = committed;
        for (const Outcome& o : reporting) {
            if (o.ok)
                committed = std::max(committed, o.save);
            else
                failed = true;
        }
        std::function<void(uint64_t)> tell = committed > before ? listener : nullptr;
        const uint64_t latest = committed;
        lock.unlock();
        for (const Outcome& o : reporting)
            ReportOutcome(o);
        if (tell) tell(latest);
        lock.lock();
        reporting.clear();
    }
    void ReportOutcome(const Outcome& o) {
        if (o.ok) {
            if (lastError.empty()) return;
            Log::Warning(repeats == 0 ? std::string("The stored settings are saved again")
                                      : fmt::format("The stored settings are saved again, after {} more "
                                                    "failed save(s) like the one reported",
                                                    repeats));
            lastError.clear();
            repeats = 0;
        } else if (o.error == lastError) {
            ++repeats;
        } else {
            Log::Error(o.error);
            lastError = o.error;
            repeats = 0;
        }
    }
    void CloseNow(std::unique_lock<std::mutex>& lock) {
        if (!opened) return;
        WaitIdle(lock);
        if (db.isOpen() && HasChanges()) CommitBatch(lock, ++asked);
        Report(lock);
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

// Built on first use. Its destruction at exit closes the database without committing, so changes
// need Save or Close before then.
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
    // Recorded even when the key is not in `values`; the commit then deletes no row.
    s.Change(key) = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    s.values.clear();
    // Earlier changes are pointless once every row is to go, while later ones are applied after
    // the clearing. Set a, DeleteAll, Set b, Save leaves only b in the file.
    s.changes.clear();
    s.clearAll = true;
}

uint64_t PlayerPrefs::Save() {
    Store& s = S();
    std::unique_lock lock(s.mutex);
    s.EnsureOpen();
    return s.AskSave(lock);
}

void PlayerPrefs::WaitForSaves() {
    Store& s = S();
    std::unique_lock lock(s.mutex);
    s.WaitIdle(lock);
    s.Report(lock);
}

void PlayerPrefs::ReportSaves() {
    Store& s = S();
    std::unique_lock lock(s.mutex);
    s.Report(lock);
}

uint64_t PlayerPrefs::committedSave() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.committed;
}

uint64_t PlayerPrefs::requestedSave() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.asked;
}

void PlayerPrefs::SetCommitListener(std::function<void(uint64_t)> listener) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

void PlayerPrefs::Open(const std::string& filePath) {
    Store& s = S();
    std::unique_lock lock(s.mutex);
    s.CloseNow(lock);
    s.OpenAt(filePath);
}

void PlayerPrefs::Close() {
    Store& s = S();
    std::unique_lock lock(s.mutex);
    s.CloseNow(lock);
}

bool PlayerPrefs::canSave() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    return s.db.isOpen() && !s.failed;
}

std::string PlayerPrefs::filePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Does not open the store, unlike canSave, so asking for the path has no side effect.
    return s.path;
}

std::optional<std::string> PlayerPrefs::PeekString(const std::string& filePath, const std::string& key,
                                                   std::string* why) {
    std::map<std::string, Platform::PrefValue> rows;
    WaitForSaves(); // what a look at the file finds includes every save asked for
    if (why) why->clear();
    if (!Platform::PrefsDatabase::ReadOnly(filePath, rows, why)) return std::nullopt;
    auto it = rows.find(key);
    if (it == rows.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    if (why) *why = fmt::format("\"{}\" holds the number {}, not text", key, AsText(it->second));
    return std::nullopt;
}

} // namespace Engine
