// Desktop remote configuration: a JSON object fetched over HTTP(S) with libcurl on a worker thread.
// A good response is cached in the data folder and serves (origin cached) when a later fetch fails;
// with nothing cached, or no address configured, the defaults stay in force (origin default).
#pragma once
#include "engine/platform/RemoteConfigService.h"
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace Engine {

struct HttpRemoteConfigOptions {
    /// Address of the JSON object: https, or http for this machine only; empty means none is configured.
    std::string address;
    /// File that keeps the last good response; empty keeps none.
    std::string cachePath;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 8000;
    /// Larger responses are refused.
    size_t maxResponseBytes = 256 * 1024;
};

class HttpRemoteConfig : public RemoteConfigService {
public:
    explicit HttpRemoteConfig(HttpRemoteConfigOptions options);
    /// Cancels a running fetch and waits for its worker, which notices within a few milliseconds
    /// whatever the server does; its completion is dropped.
    ~HttpRemoteConfig() override;

    /// Attributes travel as query parameters "user.<name>" and "app.<name>". While only the defaults are
    /// in force, a readable cache is put in force at once (origin cached), so that the last good values
    /// apply without waiting for the network; the completion follows as ever.
    void FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app) override;
    void Stop() override;
    bool fetching() const { return mWorker.joinable(); }

    /// The desktop game's options: the configured address (Platform::RemoteConfigAddress) and a cache
    /// file in the data folder.
    static HttpRemoteConfigOptions DesktopOptions();
    static constexpr const char* CACHE_FILE_NAME = "remoteconfig.json";

private:
    struct Outcome;
    static Outcome Fetch(const HttpRemoteConfigOptions& options, const std::string& url,
                         const ConfigCheck& check, const std::atomic<bool>& cancel);
    std::string BuildUrl(const ConfigAttributes& user, const ConfigAttributes& app) const;

    HttpRemoteConfigOptions mOptions;
    std::thread mWorker;
    bool mStopped = false;
    // Completions posted to the main thread check this is still alive before touching the service.
    std::shared_ptr<const void> mAlive = std::make_shared<char>();
    std::shared_ptr<std::atomic<bool>> mCancel = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Engine
