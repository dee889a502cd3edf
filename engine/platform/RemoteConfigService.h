// Remote key-value configuration: one fetch per launch with user and application attributes, a
// completed notification on the main thread telling where the values came from, and typed reads.
#pragma once
#include "engine/base/Event.h"
#include "engine/platform/ConfigValues.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

/// Where the values in force came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
};

using ConfigAttributes = std::map<std::string, std::string>;

/// The reasons a fetched answer is not fit to keep, one line each; none when it is. It runs on the
/// fetch's worker thread, so it may only read its argument.
using ConfigCheck = std::function<std::vector<std::string>(const ConfigValues&)>;

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    /// Starts a fetch. OnFetchCompleted follows on the main thread, also when the fetch fails (the
    /// origin then says cached or default). A fetch asked for while one runs shares its completion.
    virtual void FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app) = 0;
    /// Ends background work for good: a running fetch is cancelled and waited for, and its completion
    /// dropped. The app's shut-down calls it before exit clean-up; later fetches do nothing.
    virtual void Stop() {}
    /// The user's judgement of an answer: one with reasons is still put in force (the user keeps its
    /// defaults for the values it refuses) but never cached, so a later start cannot fall back to it.
    /// Set it before fetching.
    void SetCheck(ConfigCheck check) { mCheck = std::move(check); }

    /// Value by key from the values in force; the fallback when missing or of an unusable type.
    int GetInt(const std::string& key, int fallback = 0) const { return mValues.GetInt(key, fallback); }
    bool GetBool(const std::string& key, bool fallback = false) const {
        return mValues.GetBool(key, fallback);
    }
    float GetFloat(const std::string& key, float fallback = 0.0f) const {
        return mValues.GetFloat(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback = "") const {
        return mValues.GetString(key, fallback);
    }
    ConfigOrigin origin() const { return mOrigin; }
    const ConfigValues& values() const { return mValues; }

    /// Raised on the main thread when a fetch ends, after the new values are in force.
    Event<const ConfigResponse&> OnFetchCompleted;

protected:
    const ConfigCheck& check() const { return mCheck; }
    /// Puts the values in force and raises OnFetchCompleted; main thread only.
    void Complete(ConfigOrigin origin, ConfigValues values) {
        mOrigin = origin;
        mValues = std::move(values);
        OnFetchCompleted.Invoke(ConfigResponse{origin});
    }
    /// Puts values in force without a completion (values known before a fetch ends); main thread only.
    void Preload(ConfigOrigin origin, ConfigValues values) {
        mOrigin = origin;
        mValues = std::move(values);
    }

private:
    ConfigCheck mCheck;
    ConfigValues mValues;
    ConfigOrigin mOrigin = ConfigOrigin::Default;
};

/// "default", "cached" or "remote".
const char* ToString(ConfigOrigin origin);

} // namespace Engine
