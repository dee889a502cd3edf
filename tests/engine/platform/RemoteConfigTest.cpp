// Remote configuration against a real HTTP server on 127.0.0.1: remote values, the cache when the
// server is gone, defaults when nothing is cached, bad responses and a server that never answers.
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/HttpRemoteConfig.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Services.h"
#include "support/EngineFixture.h"
#include "support/LoopbackConfigServer.h"
#include "support/TempDir.h"
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <mutex>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class RemoteConfigTest : public Testing::EngineTest {
protected:
    void SetUp() override { Platform::PlatformSystem::Attach(); }

    // Both limits stay below the 20 s that Fetch waits, so a server that fails or stays silent
    // still ends in a reported completion before the helper gives up.
    HttpRemoteConfigOptions Options(const std::string& url) const {
        HttpRemoteConfigOptions o;
        o.address = url;
        o.cachePath = cachePath;
        o.connectTimeoutMs = 2000;
        o.totalTimeoutMs = 5000;
        return o;
    }
    /// The server holds each request 15 s, and the client would wait a minute for it.
    HttpRemoteConfigOptions HeldRequestOptions() {
        server.holdSeconds = 15;
        auto o = Options(server.url());
        // With both limits at 60 s, no client timeout can end the request during the 15 s hold. If
        // the fetch ends sooner, it was cancelled.
        o.connectTimeoutMs = 60000;
        o.totalTimeoutMs = 60000;
        return o;
    }
    /// Fetches and steps the frame that delivers the completion; returns the reported origin.
    ConfigOrigin Fetch(RemoteConfigService& rc, const ConfigAttributes& user = {},
                       const ConfigAttributes& app = {}) {
        std::vector<ConfigOrigin> seen;
        const EventToken t =
            rc.OnFetchCompleted.Add([&](const ConfigResponse& r) { seen.push_back(r.origin); });
        rc.FetchConfigs(user, app);
        // The worker only queues its completion for the main thread. Waiting for the queue first
        // makes the single Step below enough to deliver it.
        EXPECT_TRUE(Platform::MainThread::WaitForPending(std::chrono::seconds(20)));
        Step();
        // The handler refers to the local `seen`, so it has to go before this function returns. A
        // later fetch on the same service would otherwise write to a dead vector.
        rc.OnFetchCompleted.Remove(t);
        EXPECT_EQ(seen.size(), 1u);
        // EXPECT does not end the function, so the empty case needs its own value here and in the
        // return: calling back() on an empty vector is undefined.
        EXPECT_EQ(rc.origin(), seen.empty() ? ConfigOrigin::Default : seen.back());
        return seen.empty() ? ConfigOrigin::Default : seen.back();
    }

    Testing::TempDir dir;
    // Members are initialised in the order they are declared, so `dir` has to stay above this
    // line, which already calls it.
    std::string cachePath = dir.file(HttpRemoteConfig::CACHE_FILE_NAME);
    Testing::LoopbackConfigServer server;
    LogCapture log;
};

} // namespace

// Three services run one after another against the same cache path, and each phase takes away one
// more source of values: first the server, then the file.
TEST_F(RemoteConfigTest, RemoteThenCachedWhenTheServerIsGoneThenDefault) {
    server.body = R"({"RegenExtraLivesMax":7,"showATTAfterAd":true})";
    {
        HttpRemoteConfig rc(Options(server.url()));
        EXPECT_EQ(Fetch(rc), ConfigOrigin::Remote);
        EXPECT_EQ(rc.GetInt("RegenExtraLivesMax", 0), 7);
        EXPECT_TRUE(rc.GetBool("showATTAfterAd", false));
        // A key the answer does not contain gives the caller's fallback, even though the other
        // values are remote.
        EXPECT_EQ(rc.GetInt("ExtraLivesMaxTotal", 50), 50);
        // The cache holds the body exactly as the server sent it, not a rewritten form of the
        // parsed values.
        EXPECT_EQ(Platform::ReadWholeFile(cachePath), server.body);
    }
    server.Stop();
    {
        // A new object holds nothing from the first fetch in memory, so the 7 below can only come
        // from the cache file.
        HttpRemoteConfig rc(Options(server.url()));
        EXPECT_EQ(Fetch(rc), ConfigOrigin::Cached);
        EXPECT_EQ(rc.GetInt("RegenExtraLivesMax", 0), 7);
        EXPECT_EQ(log.Count(LogLevel::Warning, "using the cached values"), 1);
    }
    fs::remove(cachePath);
    {
        HttpRemoteConfig rc(Options(server.url()));
        EXPECT_EQ(Fetch(rc), ConfigOrigin::Default);
        EXPECT_EQ(rc.GetInt("RegenExtraLivesMax", 3), 3);
        // The capture is not cleared between the phases, so a count of 1 also shows that neither
        // earlier phase reported falling back to the defaults.
        EXPECT_EQ(log.Count(LogLevel::Warning, "using the defaults"), 1);
    }
}

// One row of the table below: what the server sends, and the fragment the warning must contain.
struct BadResponse {
    const char* name;
    int status;
    std::string body;
    const char* reason; ///< part of the log line
};

// GoogleTest finds this overload by the parameter's type and uses it in its messages. Without it,
// a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadResponse& b, std::ostream* os) {
    *os << b.name;
}

class RemoteConfigBadResponse : public RemoteConfigTest, public ::testing::WithParamInterface<BadResponse> {};

// Each bad answer is fetched twice, first with a good cache file in place and then with none. The
// first pass must leave the file alone and the second must not create one.
TEST_P(RemoteConfigBadResponse, FallsBackToTheCacheOrTheDefaultsWithALogLine) {
    server.status = GetParam().status;
    server.body = GetParam().body;
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "with a cache" : "without a cache");
        const std::string good = R"({"RegenExtraLivesMax":4})";
        if (cached)
            ASSERT_EQ(Platform::WriteFileAtomically(cachePath, good), std::nullopt);
        else
            fs::remove(cachePath);
        // Without clearing, the second pass would also count the warning of the first and find 2
        // instead of 1.
        log.Clear();
        HttpRemoteConfig rc(Options(server.url()));
        EXPECT_EQ(Fetch(rc), cached ? ConfigOrigin::Cached : ConfigOrigin::Default);
        // The three possible sources give different numbers: 4 is the cache, -1 the fallback, and
        // 99 or 9 would mean that a rejected body had been used.
        EXPECT_EQ(rc.GetInt("RegenExtraLivesMax", -1), cached ? 4 : -1);
        EXPECT_EQ(log.Count(LogLevel::Warning, GetParam().reason), 1);
        if (cached)
            EXPECT_EQ(Platform::ReadWholeFile(cachePath), good) << "a bad response never replaces the cache";
        else
            EXPECT_FALSE(fs::exists(cachePath));
    }
}

// ErrorStatus and TooLarge carry well-formed JSON objects, so the status and the size alone must
// reject them. TooLarge has 300 * 1024 = 307200 padding characters. TruncatedJson lacks its
// closing brace, and 1e999 is beyond the range of a double. The names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Responses, RemoteConfigBadResponse,
    ::testing::Values(BadResponse{"ErrorStatus", 500, R"({"RegenExtraLivesMax":99})", "HTTP status 500"},
                      BadResponse{"NotFound", 404, "{}", "HTTP status 404"},
                      BadResponse{"NotJson", 200, "<html>oops</html>", "not a JSON object"},
                      BadResponse{"TruncatedJson", 200, R"({"RegenExtraLivesMax": 9)", "not a JSON object"},
                      BadResponse{"NotAnObject", 200, "[1,2,3]", "not a JSON object"},
                      BadResponse{"HugeNumber", 200, R"({"RegenExtraLivesMax": 1e999})", "not a JSON object"},
                      BadResponse{"TooLarge", 200, R"({"pad":")" + std::string(300 * 1024, 'x') + R"("})",
                                  "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, AServerThatNeverAnswersHitsTheTimeout) {
    server.hang = true;
    auto o = Options(server.url());
    // Shortens the 5 s total limit so the test ends quickly. The server is listening, so it is
    // this limit and not a refused connection that ends the fetch.
    o.totalTimeoutMs = 300;
    HttpRemoteConfig rc(o);
    EXPECT_EQ(Fetch(rc), ConfigOrigin::Default);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Timeout"), 1);
    // The one request shows that the client did reach the server, and that it did not try again
    // after the timeout.
    EXPECT_EQ(server.requests, 1);
}

TEST_F(RemoteConfigTest, CachedValuesAreInForceAtOnceWhileTheFetchRunsOn) {
    ASSERT_EQ(Platform::WriteFileAtomically(cachePath, R"({"RegenExtraLivesMax":4})"), std::nullopt);
    server.body = R"({"RegenExtraLivesMax":9})";
    HttpRemoteConfig rc(Options(server.url()));
    rc.FetchConfigs({}, {});
    // No frame has been stepped since the fetch began, so the remote answer cannot have been
    // delivered yet, even if the worker already has it. That makes this check independent of
    // timing.
    EXPECT_EQ(rc.origin(), ConfigOrigin::Cached);
    EXPECT_EQ(rc.GetInt("RegenExtraLivesMax", -1), 4);
    EXPECT_TRUE(Platform::MainThread::WaitForPending(std::chrono::seconds(20)));
    Step();
    EXPECT_EQ(rc.origin(), ConfigOrigin::Remote);
    EXPECT_EQ(rc.GetInt("RegenExtraLivesMax", -1), 9);
}

TEST_F(RemoteConfigTest, DestroyingTheServiceCancelsAFetchTheServerHolds) {
    const auto o = HeldRequestOptions();
    {
        HttpRemoteConfig rc(o);
        rc.FetchConfigs({}, {});
        // Destroying the service before the request has arrived would prove nothing about a held
        // one, so the block ends only once the server has it.
        server.WaitForRequests(1);
    } // the game quitting
    EXPECT_FALSE(server.heldToTheEnd()) << "quitting waited for the server's answer";
    // Gives anything the worker left in the main-thread queue a chance to run now that the service
    // is gone.
    Step();
}

TEST_F(RemoteConfigTest, StoppingEndsAHeldFetchForGoodAndDropsItsCompletion) {
    HttpRemoteConfig rc(HeldRequestOptions());
    int completions = 0;
    rc.OnFetchCompleted.Add([&](const ConfigResponse&) { ++completions; });
    rc.FetchConfigs({}, {});
    server.WaitForRequests(1);
    rc.Stop(); // the end of a run, with the service still in place
    EXPECT_FALSE(rc.fetching());
    EXPECT_FALSE(server.heldToTheEnd()) << "stopping waited for the server's answer";
    // Stop is final: a later FetchConfigs is ignored, and the request count at the end stays at 1.
    rc.FetchConfigs({}, {});
    EXPECT_FALSE(rc.fetching()) << "a stopped service starts no fetch";
    // The count of completions means something only after a frame in which a queued one could have
    // been delivered.
    Step();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(server.requests, 1);
}

// The refused addresses are a public host, a private network host, the loopback address with
// another scheme, and a host name that merely begins with the loopback address. Comparing only the
// start of the host would let the last one through.
TEST_F(RemoteConfigTest, PlainHttpIsOnlyForThisMachine) {
    for (const char* address : {"http://config.example.com/config", "http://10.0.0.1/c", "ftp://127.0.0.1/c",
                                "http://127.0.0.1.example.com/c"}) {
        log.Clear();
        HttpRemoteConfig rc(Options(address));
        EXPECT_EQ(Fetch(rc), ConfigOrigin::Default) << address;
        EXPECT_EQ(log.Count(LogLevel::Warning, "addresses are accepted"), 1) << address;
    }
    // The counterpart to the loop: plain http to the loopback server does fetch, so the refusals
    // above are not a ban on http as such.
    HttpRemoteConfig local(Options(server.url()));
    EXPECT_EQ(Fetch(local), ConfigOrigin::Remote);
}

TEST_F(RemoteConfigTest, AttributesTravelAsQueryParameters) {
    HttpRemoteConfig rc(Options(server.url()));
    // The id holds a space, an ampersand and an equals sign. Sent unescaped, it would reach the
    // server as user.id "u 1" and a separate parameter x with the value "y", which the last check
    // rules out.
    EXPECT_EQ(Fetch(rc, {{"id", "u 1&x=y"}}, {{"version", "1.0"}}), ConfigOrigin::Remote);
    ASSERT_EQ(server.query.count("user.id"), 1u);
    EXPECT_EQ(server.query.find("user.id")->second, "u 1&x=y");
    EXPECT_EQ(server.query.find("app.version")->second, "1.0");
    EXPECT_EQ(server.query.count("x"), 0u);
}

// An empty address switches off the cache as well: the file holds 4, yet the caller's -1 comes
// back. The completion is still reported, as Fetch requires.
TEST_F(RemoteConfigTest, NoAddressKeepsTheDefaults) {
    ASSERT_EQ(Platform::WriteFileAtomically(cachePath, R"({"RegenExtraLivesMax":4})"), std::nullopt);
    HttpRemoteConfig rc(Options(""));
    EXPECT_EQ(Fetch(rc), ConfigOrigin::Default);
    EXPECT_EQ(rc.GetInt("RegenExtraLivesMax", -1), -1);
    EXPECT_EQ(server.requests, 0);
}

TEST_F(RemoteConfigTest, DesktopServiceUsesTheConfiguredAddressAndTheDataFolder) {
    Testing::TempPrefs prefs;
    server.body = R"({"ExtraLivesAdRewardAmount":12})";
    // The variable has to be set before the service is built, so the Reset and the first use of
    // RemoteConfig come after it.
    setenv("PLONKETT_REMOTE_CONFIG_URL", server.url().c_str(), 1);
    Services::Reset();
    RemoteConfigService& rc = Services::RemoteConfig();
    EXPECT_EQ(Fetch(rc), ConfigOrigin::Remote);
    EXPECT_EQ(rc.GetInt("ExtraLivesAdRewardAmount", 0), 12);
    EXPECT_TRUE(fs::exists(prefs.dir.file(HttpRemoteConfig::CACHE_FILE_NAME)));
    // Drops the service built with this test's address, so that later tests do not go on using it.
    Services::Reset();
    unsetenv("PLONKETT_REMOTE_CONFIG_URL");
}

TEST(ConfigValues, HostileValuesGiveTheFallback) {
    // The large numbers catch careless narrowing: cut to 32 bits, "big" would become 1215752191
    // and "ubig" -1, neither of them the fallback. 1e300 fits a double, so the document still
    // parses, but it does not fit a float.
    const auto values = ConfigValues::Parse(R"({
        "int": 5, "whole": 5.0, "text": "12", "neg": -2147483648, "half": 5.5, "big": 99999999999,
        "ubig": 18446744073709551615, "longText": "99999999999", "word": "five", "yes": true, "none": null,
        "list": [1], "obj": {"x": 1}, "one": 1, "zero": 0, "two": 2, "TRUE": "TRUE", "no": "false", "y": "yes",
        "real": 0.25, "nan": "nan", "hugeReal": 1e300, "s": "str"})");
    ASSERT_TRUE(values);
    struct IntCase {
        const char* key;
        int expected;
    };
    // Whole numbers count as ints even when written 5.0 or as the text "12", while 5.5 is refused
    // rather than cut to 5, and true is not taken as 1. The smallest int is spelled as a
    // subtraction because 2147483648 by itself does not fit an int.
    for (auto [key, expected] : {IntCase{"int", 5},
                                 {"whole", 5},
                                 {"text", 12},
                                 {"neg", -2147483647 - 1},
                                 {"half", -7},
                                 {"big", -7},
                                 {"ubig", -7},
                                 {"longText", -7},
                                 {"word", -7},
                                 {"yes", -7},
                                 {"none", -7},
                                 {"list", -7},
                                 {"obj", -7},
                                 {"missing", -7}})
        EXPECT_EQ(values->GetInt(key, -7), expected) << key;
    struct BoolCase {
        const char* key;
        bool fallback;
        bool expected;
    };
    // The key "two" appears with both fallbacks to show that the caller's value comes back, not a
    // fixed one. Of the numbers, 0 and 1 convert but 2 does not, and the text "yes" is no boolean.
    for (auto [key, fallback, expected] : {BoolCase{"yes", false, true},
                                           {"one", false, true},
                                           {"zero", true, false},
                                           {"TRUE", false, true},
                                           {"no", true, false},
                                           {"two", false, false},
                                           {"two", true, true},
                                           {"y", true, true},
                                           {"list", true, true},
                                           {"none", false, false},
                                           {"missing", true, true}})
        EXPECT_EQ(values->GetBool(key, fallback), expected) << key << " fallback " << fallback;
    // 0.25 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(values->GetFloat("real", 1.0f), 0.25f);
    EXPECT_EQ(values->GetFloat("nan", 1.0f), 1.0f);
    EXPECT_EQ(values->GetFloat("hugeReal", 1.0f), 1.0f);
    EXPECT_EQ(values->GetString("s", "-"), "str");
    EXPECT_EQ(values->GetString("int", "-"), "-");
}

TEST(ConfigValues, BrokenOrDeeplyNestedJsonDoesNotBreakTheReader) {
    // Some of these are valid JSON but no object, such as null and a bare string. One is a
    // complete object followed by a stray brace, and the last is not valid UTF-8.
    for (const char* text : {"", "{", "{\"a\":}", "null", "\"text\"", "{\"a\":1}{", "\xff\xfe"})
        EXPECT_FALSE(ConfigValues::Parse(text)) << text;
    // 200000 nested arrays would exhaust the stack of a reader that calls itself once per level.
    // The value before them must still be readable.
    const std::string deep = R"({"ok":3,"deep":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    const auto values = ConfigValues::Parse(deep);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->GetInt("ok", 0), 3);
    const ConfigValues copy = *values; // copying must not recurse through the nesting
    EXPECT_EQ(copy.GetInt("deep", -1), -1);
}

TEST_F(RemoteConfigTest, AServiceDestroyedDuringAFetchDropsItsCompletion) {
    server.hang = true;
    auto o = Options(server.url());
    o.totalTimeoutMs = 200;
    // Declared outside the block because the handler refers to it and it is read after the service
    // is gone.
    int completions = 0;
    {
        HttpRemoteConfig rc(o);
        rc.OnFetchCompleted.Add([&](const ConfigResponse&) { ++completions; });
        rc.FetchConfigs({}, {});
        EXPECT_TRUE(rc.fetching());
    } // waits for the worker, whose answer is already queued or about to be
    // The queued entry outlives the service. The Step below takes it off the queue, but it must
    // not call the handler.
    EXPECT_EQ(Platform::MainThread::pendingCount(), 1u);
    Step();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Platform::MainThread::pendingCount(), 0u);
}
