// Remote values of the lives economy, applied when the service's fetch completes.
#include "persistence/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include <algorithm>
#include <fmt/format.h>
#include <iterator>
#include <optional>

namespace Plonkett::Config {

// Applies the lives economy's remote numbers to the component's public fields, each judged against
// its range first. Awake claims the single instance, hands the service Check and a completion
// handler, and only then starts the fetch; values the service already holds are applied at once.
// ApplyRemoteSettings and Check both go through Read, so what one reports as a problem is what the
// other refuses to use. Read itself touches no field and logs nothing, which lets Check run
// without an instance.
Engine::Ref<RemoteConfig> RemoteConfig::sInstance;

namespace {

// Ties a key's limits to the member it fills, so Read, ApplyRemoteSettings and Check can walk one
// table instead of naming every field.
struct IntField {
    const RemoteConfig::Bounds* bounds;
    int32_t RemoteConfig::*field;
};
// The order counts: Reading::numbers uses the same indices, and OBSTACLE_MIN and OBSTACLE_MAX name
// two places by number. An entry inserted before those two must shift both constants.
constexpr IntField INT_FIELDS[] = {
    {&RemoteConfig::ADS_BEFORE_ATT_POPUP, &RemoteConfig::numAdsBeforeATTPopup},
    {&RemoteConfig::REGEN_EXTRA_LIVES_MAX, &RemoteConfig::RegenExtraLivesMax},
    {&RemoteConfig::REGEN_EXTRA_LIVES_SECONDS, &RemoteConfig::RegenExtraLivesSeconds},
    {&RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN, &RemoteConfig::ExtraLifeObstacleMin},
    {&RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX, &RemoteConfig::ExtraLifeObstacleMax},
    {&RemoteConfig::EXTRA_LIVES_AD_REWARD_AMOUNT, &RemoteConfig::ExtraLivesAdRewardAmount},
    {&RemoteConfig::EXTRA_LIVES_MAX_TOTAL, &RemoteConfig::ExtraLivesMaxTotal},
};
constexpr size_t OBSTACLE_MIN = 3, OBSTACLE_MAX = 4; // places in INT_FIELDS

/// The values an answer gives, each field's built-in value where the answer's is refused.
struct Reading {
    int32_t numbers[std::size(INT_FIELDS)];
    bool showATTAfterAd = true;
    std::vector<std::string> problems;
};

Reading Read(const Engine::ConfigValues& values) {
    Reading out;
    for (size_t i = 0; i < std::size(INT_FIELDS); ++i) {
        const RemoteConfig::Bounds& b = *INT_FIELDS[i].bounds;
        // The built-in value goes in first, so a missing key simply keeps it and is not reported
        // as a problem.
        out.numbers[i] = b.fallback;
        if (!values.Has(b.key)) continue;
        // Both ends of the range are allowed. RegenExtraLivesSeconds accepts 60 to 604800, so an
        // answer of 30 is reported as outside and the field gets 600.
        const std::optional<int> n = values.FindInt(b.key);
        if (n && *n >= b.min && *n <= b.max)
            out.numbers[i] = *n;
        else
            out.problems.push_back(
                fmt::format("{} = {} is {} {} to {}; keeping {}", b.key, values.Excerpt(b.key),
                            n ? "outside" : "not a whole number from", b.min, b.max, b.fallback));
    }
    // The obstacle count is drawn from [min, max): a minimum above the maximum is a broken pair, and
    // neither half can be trusted.
    if (out.numbers[OBSTACLE_MIN] > out.numbers[OBSTACLE_MAX]) {
        // Compared after the loop, because one half may be a built-in value: an answer giving only
        // a minimum of 25 meets the built-in maximum of 20, and the pair goes back to 12 and 20.
        // The message is built before the numbers are overwritten, so it shows the refused ones.
        out.problems.push_back(fmt::format(
            "{} = {} is above {} = {}; keeping {} and {}", RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.key,
            out.numbers[OBSTACLE_MIN], RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.key, out.numbers[OBSTACLE_MAX],
            RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.fallback, RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.fallback));
        out.numbers[OBSTACLE_MIN] = RemoteConfig::EXTRA_LIFE_OBSTACLE_MIN.fallback;
        out.numbers[OBSTACLE_MAX] = RemoteConfig::EXTRA_LIFE_OBSTACLE_MAX.fallback;
    }
    if (values.Has(RemoteConfig::SHOW_ATT_AFTER_AD)) {
        if (const std::optional<bool> b = values.FindBool(RemoteConfig::SHOW_ATT_AFTER_AD))
            out.showATTAfterAd = *b;
        else
            out.problems.push_back(fmt::format("{} = {} is not true or false; keeping true",
                                               RemoteConfig::SHOW_ATT_AFTER_AD,
                                               values.Excerpt(RemoteConfig::SHOW_ATT_AFTER_AD)));
    }
    return out;
}

} // namespace

void RemoteConfig::Awake() {
    if (sInstance && sInstance.get() != this) {
        // Set before the destruction is asked for, so that OnDestroy knows this copy never was the
        // instance.
        mDuplicate = true;
        Destroy(this);
        return;
    }
    sInstance = this;
    Engine::RemoteConfigService& service = Engine::Services::RemoteConfig();
    // The check and the handler below are both in place before FetchConfigs, so even an answer
    // that arrives during that call meets them.
    service.SetCheck(&RemoteConfig::Check);
    // The service may outlive this component (or be replaced): the handler checks that we still live.
    Engine::Ref<RemoteConfig> self(this);
    service.OnFetchCompleted.Add([self, &service](const Engine::ConfigResponse& response) {
        RemoteConfig* rc = self.get();
        // The cached values applied at start need no second pass when the fetch falls back to them.
        if (rc && !(rc->mCachedApplied && response.origin == Engine::ConfigOrigin::Cached))
            rc->ApplyRemoteSettings(response, service);
    });
    service.FetchConfigs({}, {});
    // The last good values, when the service has them already, apply now; the fetch runs on behind.
    if (service.origin() != Engine::ConfigOrigin::Default) {
        // Only cached values set the flag. A later remote answer is still applied over them, while
        // a fetch that ends with the cached values again is skipped by the handler.
        mCachedApplied = service.origin() == Engine::ConfigOrigin::Cached;
        ApplyRemoteSettings(Engine::ConfigResponse{service.origin()}, service);
    }
}

void RemoteConfig::OnDestroy() {
    if (!mDuplicate && sInstance.get() == this) sInstance.Reset();
}

void RemoteConfig::ApplyRemoteSettings(const Engine::ConfigResponse& response,
                                       const Engine::RemoteConfigService& service) {
    switch (response.origin) {
    case Engine::ConfigOrigin::Default:
        Engine::Log::Debug("No settings loaded this session; using default values.");
        return;
    case Engine::ConfigOrigin::Cached:
    case Engine::ConfigOrigin::Remote:
        break;
    default:
        return;
    }
    Engine::Log::Debug("New settings loaded this session; update values accordingly.");
    // The whole answer is read before a field changes. A key absent from this answer puts its
    // field back to the built-in value, even if cached values had set it: a cached
    // RegenExtraLivesMax of 8 becomes 5 when the remote answer lacks the key.
    const Reading read = Read(service.values());
    for (const std::string& problem : read.problems)
        Engine::Log::Warning("Remote value " + problem);
    for (size_t i = 0; i < std::size(INT_FIELDS); ++i)
        this->*INT_FIELDS[i].field = read.numbers[i];
    showATTAfterAd = read.showATTAfterAd;
}

std::vector<std::string> RemoteConfig::Check(const Engine::ConfigValues& values) {
    std::vector<std::string> problems = Read(values).problems;
    // Read does not count missing keys as problems, so an answer with none of them would otherwise
    // come out with an empty list.
    const bool knowsAKey = values.Has(SHOW_ATT_AFTER_AD) ||
                           std::any_of(std::begin(INT_FIELDS), std::end(INT_FIELDS),
                                       [&values](const IntField& f) { return values.Has(f.bounds->key); });
    if (!knowsAKey) problems.emplace_back("the answer holds none of the known keys");
    return problems;
}

} // namespace Plonkett::Config
