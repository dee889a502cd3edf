// One record of type T kept in stored settings under a key, as Base64 of the UTF-8 bytes of its compact
// JSON text. T is default-constructible and provides to_json / from_json for Corvane::Persistence::Json
// (nlohmann::ordered_json, so members are written in the order to_json declares them).
#pragma once
#include "engine/platform/PlayerPrefs.h"
#include "persistence/Base64.h"
#include "persistence/PersistentDataHelper.h"
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

namespace Corvane::Persistence {

using Json = nlohmann::ordered_json;

/// Adds a member at the end of a JSON object without looking for one of the same name, which an
/// ordered object does by a linear search; for callers whose keys are already unique.
inline void AppendMember(Json& object, std::string key, Json value) {
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    members.emplace_back(std::move(key), std::move(value));
}

template <typename T> class PersistentModel {
public:
    /// Loads the record stored under the key (or a default one) and follows the relay's focus event.
    /// Writes nothing. `autoSave` saves at each loss of focus; the game's models leave it off.
    /// Made before any runtime exists, the model has no relay to follow and never saves on its own.
    explicit PersistentModel(std::string key, bool autoSave = false)
        : mKey(std::move(key)), mAutoSave(autoSave) {
        Load();
        if (PersistentDataHelper* relay = PersistentDataHelper::Instance()) {
            mRelay = relay;
            mFocusToken = relay->OnApplicationFocusEvent.Add([this](bool focused) { OnFocus(focused); });
        }
    }
    ~PersistentModel() {
        if (PersistentDataHelper* relay = mRelay.get()) relay->OnApplicationFocusEvent.Remove(mFocusToken);
    }
    PersistentModel(const PersistentModel&) = delete;
    PersistentModel& operator=(const PersistentModel&) = delete;

    /// The record; its contents may change, only Load replaces it.
    T& Data() { return mData; }
    const T& Data() const { return mData; }
    const std::string& Key() const { return mKey; }

    /// Replaces the record with the stored one, or a default record when nothing usable is stored
    /// (missing key, bad Base64, bad JSON for T). Nothing is logged and the stored text is left as is.
    void Load() {
        mData = T{};
        const std::string stored = Engine::PlayerPrefs::GetString(mKey, "");
        if (stored.empty()) return;
        auto bytes = Base64::Decode(stored);
        if (!bytes) return;
        try {
            T loaded = Json::parse(ToValidUtf8(*bytes)).template get<T>();
            mData = std::move(loaded);
        } catch (const std::exception&) {
            // Unreadable records count as absent.
        }
    }

    /// Writes the record under the key, without committing the store.
    void Write() {
        const Json json = mData;
        // Invalid UTF-8 in a text member is written as U+FFFD instead of failing the save.
        const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
        Engine::PlayerPrefs::SetString(mKey, Base64::Encode(text));
    }
    /// Writes the record under the key and flushes the store.
    void Save() {
        Write();
        Engine::PlayerPrefs::Save();
    }

private:
    void OnFocus(bool focused) {
        if (!focused && mAutoSave) Save();
    }

    std::string mKey;
    T mData{};
    bool mAutoSave = false;
    Engine::Ref<PersistentDataHelper> mRelay;
    Engine::EventToken mFocusToken = 0;
};

} // namespace Corvane::Persistence
