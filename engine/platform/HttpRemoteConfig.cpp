// libcurl fetch, validation, cache and fallback for remote configuration. The worker thread only
// fetches and files the cache; logging and the values change hands on the main thread.
#include "engine/platform/HttpRemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlatformSettings.h"
#include <arpa/inet.h>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <mutex>

namespace Engine {

// All that the worker hands to the main thread: the values with their origin, and the log line it
// must not write itself.
struct HttpRemoteConfig::Outcome {
    ConfigOrigin origin = ConfigOrigin::Default;
    ConfigValues values;
    LogLevel level = LogLevel::Info;
    std::string message;
};

namespace {

// Receives the response during a transfer. The flag lets Download tell an oversized answer from
// other write errors.
struct Body {
    std::string text;
    size_t limit = 0;
    bool tooLarge = false;
};

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // Checked before appending, so the text never outgrows the limit; a response of exactly the
    // limit passes. With 262144 allowed and 262000 stored, 144 more bytes fit and 145 stop the
    // transfer.
    if (body->text.size() + n > body->limit) {
        body->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    body->text.append(data, n);
    return n;
}

/// Percent-encoding of a query component: everything but letters, digits and "-._~".
std::string Escape(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        // The cast keeps bytes above 127 from turning negative, so each byte of a UTF-8 character
        // becomes two hex digits: a space gives %20, and é gives %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~')
            out += ch;
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Polling interval of a running transfer: how soon a cancelled fetch notices.
constexpr int POLL_MS = 20;

// A non-zero answer makes curl abort the transfer.
int StopWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Plain http carries no protection against a changed answer, so it is only for a server on this
// machine (tests, development); an empty text when the address may be used.
std::string RefusedAddress(const CurlLibrary& lib, const std::string& url) {
    CURLU* parts = lib.url();
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    // The chain stops at the first failure, so scheme and host may stay null; the later branches
    // read them only when all three calls succeeded.
    if (lib.url_set(parts, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        lib.url_get(parts, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        lib.url_get(parts, CURLUPART_HOST, &host, 0) != CURLUE_OK)
        why = "the address is not a valid URL";
    else if (std::string(scheme) == "http" && !IsLoopbackHost(host))
        why = "plain http addresses are accepted only for this machine (127.0.0.1, localhost); use https";
    else if (std::string(scheme) != "http" && std::string(scheme) != "https")
        why = "only http and https addresses are accepted";
    // curl allocated both strings, so its own free must release them; it accepts null.
    lib.free(scheme);
    lib.free(host);
    lib.url_cleanup(parts);
    return why;
}

// Reason the fetch gave no usable values; empty on success. Runs the transfer through a multi handle
// so that it notices `cancel` within a poll interval, whatever the server does.
std::string Download(const HttpRemoteConfigOptions& o, const std::string& url, Body& body,
                     const std::atomic<bool>& cancel) {
    std::string unavailable;
    const CurlLibrary* lib = CurlLibrary::Get(unavailable);
    if (!lib) return unavailable;
    // Refused before any handle exists, so there is nothing to clean up on this return.
    if (std::string refused = RefusedAddress(*lib, url); !refused.empty()) return refused;
    CURL* curl = lib->easy_init();
    CURLM* multi = lib->multi_init();
    if (!curl || !multi) {
        if (curl) lib->easy_cleanup(curl);
        if (multi) lib->multi_cleanup(multi);
        return "cannot start an HTTP request";
    }
    lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects may lead only to https, even when the first address was plain http on this
    // machine.
    lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // required on worker threads
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // curl calls the progress function only when this is 0; without it a cancel would not be
    // noticed inside multi_perform.
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
    // curl wants a non-const pointer, but StopWhenCancelled only reads the flag.
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    lib->easy_setopt(curl, CURLOPT_USERAGENT, "Plonkett/" PLONKETT_VERSION);
    lib->multi_add_handle(multi, curl);
    CURLcode rc = CURLE_OK;
    // Each round moves the transfer on, then waits at most POLL_MS for network activity, so a
    // silent server cannot delay a cancel for long. The loop ends when no transfer is running, on
    // a cancel, or when the multi handle fails.
    for (int running = 1; running && !cancel.load();) {
        if (lib->multi_perform(multi, &running) != CURLM_OK) break;
        if (running) lib->multi_poll(multi, nullptr, 0, POLL_MS, nullptr);
    }
    int left = 0;
    // The transfer's own result arrives only as a message; multi_perform reports just errors of
    // the multi handle.
    while (CURLMsg* msg = lib->multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
    const bool cancelled = cancel.load();
    long status = 0;
    // Must be read before the easy handle is cleaned up below.
    lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib->multi_remove_handle(multi, curl);
    lib->easy_cleanup(curl);
    lib->multi_cleanup(multi);
    // Cancelling and an oversized body also surface as curl errors, so they are tested before rc
    // to give the real reason.
    if (cancelled) return "the fetch was cancelled";
    if (body.tooLarge) return fmt::format("the response is larger than {} bytes", body.limit);
    if (rc != CURLE_OK) return lib->easy_strerror(rc);
    // A status of 0, which curl reports when no response arrived, is refused here too.
    if (status < 200 || status >= 300) return fmt::format("HTTP status {}", status);
    return {};
}

} // namespace

HttpRemoteConfig::HttpRemoteConfig(HttpRemoteConfigOptions options) : mOptions(std::move(options)) {}

HttpRemoteConfig::~HttpRemoteConfig() {
    Stop();
}

// The order matters: new fetches are barred and a posted completion loses its owner before the
// wait begins, and the cancel flag is raised before the join so that the wait is short. A second
// call, such as the destructor's after an explicit Stop, finds nothing to join. Neither flag is
// ever reset, so a stopped service stays stopped.
void HttpRemoteConfig::Stop() {
    mStopped = true;
    mAlive.reset();
    mCancel->store(true);
    if (mWorker.joinable()) mWorker.join();
}

HttpRemoteConfigOptions HttpRemoteConfig::DesktopOptions() {
    HttpRemoteConfigOptions o;
    o.address = Platform::RemoteConfigAddress();
    // Without a data folder the cache path stays empty, which turns off both reading and writing
    // the cache.
    if (const std::string dir = Platform::DataDirectory(); !dir.empty())
        o.cachePath = (std::filesystem::path(dir) / CACHE_FILE_NAME).string();
    return o;
}

std::string HttpRemoteConfig::BuildUrl(const ConfigAttributes& user, const ConfigAttributes& app) const {
    std::string url = mOptions.address;
    // An address that already has a query is continued with '&'. For a plain address, user level =
    // "3 a" and app build = "7" append ?user.level=3%20a&app.build=7.
    char sep = url.find('?') == std::string::npos ? '?' : '&';
    auto add = [&](const char* prefix, const ConfigAttributes& attrs) {
        for (const auto& [name, value] : attrs) {
            const std::string key = std::string(prefix) + name;
            url += fmt::format("{}{}={}", sep, Escape(key), Escape(value));
            sep = '&';
        }
    };
    add("user.", user);
    add("app.", app);
    return url;
}

// Runs on the worker, so it is static and works only on what it is given, never on members the
// main thread may change. Each path returns an outcome with a message, so a failed fetch still
// completes.
HttpRemoteConfig::Outcome HttpRemoteConfig::Fetch(const HttpRemoteConfigOptions& o, const std::string& url,
                                                  const ConfigCheck& check, const std::atomic<bool>& cancel) {
    Outcome out;
    std::string why;
    if (url.empty()) {
        // The usual case on a desktop: said at every start, so only at debug level.
        out.level = LogLevel::Debug;
        out.message = "No remote configuration address is configured; using the defaults";
        return out;
    }
    Body body;
    body.limit = o.maxResponseBytes;
    why = Download(o, url, body, cancel);
    if (why.empty()) {
        if (auto values = ConfigValues::Parse(body.text)) {
            out.origin = ConfigOrigin::Remote;
            out.values = std::move(*values);
            out.message = fmt::format("Remote configuration loaded from {}", url);
            // Values the check complains about are still used for this run, but they are not
            // written, so an earlier good cache survives for the next failure.
            if (std::vector<std::string> problems = check ? check(out.values) : std::vector<std::string>{};
                !problems.empty()) {
                out.level = LogLevel::Warning;
                out.message += fmt::format("; not cached, since {}", fmt::join(problems, "; "));
                return out;
            }
            if (!o.cachePath.empty())
                if (auto fail = Platform::WriteFileAtomically(o.cachePath, body.text)) {
                    out.level = LogLevel::Warning;
                    out.message += fmt::format("; cannot cache it at {}: {}", o.cachePath, *fail);
                }
            return out;
        }
        why = "the response is not a JSON object";
    }
    out.level = LogLevel::Warning;
    std::optional<std::string> cached;
    if (!o.cachePath.empty()) cached = Platform::ReadWholeFile(o.cachePath);
    std::optional<ConfigValues> cachedValues;
    // Cached text can be damaged or edited, so it is parsed like a response; if that fails, the
    // origin stays Default.
    if (cached) cachedValues = ConfigValues::Parse(*cached);
    if (cachedValues) {
        out.origin = ConfigOrigin::Cached;
        out.values = std::move(*cachedValues);
    }
    // cachedValues still counts as set after its content was moved out above, so it can choose the
    // wording here.
    out.message = fmt::format("Remote configuration fetch from {} failed: {}; using the {}", url, why,
                              cachedValues ? "cached values"
                              : cached     ? "defaults (the cached values are unreadable)"
                                           : "defaults");
    return out;
}

void HttpRemoteConfig::FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app) {
    // The worker stays joinable until its completion runs on the main thread, so one fetch at a
    // time is guaranteed, even after the transfer itself has ended.
    if (mStopped || mWorker.joinable()) return; // a running fetch's completion answers this one too
    const std::string url = mOptions.address.empty() ? std::string() : BuildUrl(user, app);
    // libcurl (and the TLS library under it) starts here on the main thread, never on the worker
    // racing the process's exit clean-up; a library that cannot start is reported by the worker.
    std::string unavailable;
    if (!url.empty()) CurlLibrary::Get(unavailable);
    // Only defaults are replaced, so an older cache never overrides values already fetched. This
    // happens before the worker starts, so the two never use the cache file at once.
    if (!url.empty() && origin() == ConfigOrigin::Default && !mOptions.cachePath.empty())
        if (auto cached = Platform::ReadWholeFile(mOptions.cachePath))
            if (auto values = ConfigValues::Parse(*cached)) Preload(ConfigOrigin::Cached, std::move(*values));
    std::weak_ptr<const void> alive = mAlive;
    // Options, check and cancel flag are captured as copies, so the worker never reads members. It
    // only passes `this` on to the posted task, which runs while `alive` still has an owner.
    mWorker = std::thread([this, alive, url, options = mOptions, check = check(), cancel = mCancel] {
        auto outcome = std::make_shared<Outcome>(Fetch(options, url, check, *cancel));
        Platform::MainThread::Post(alive, [this, outcome] {
            // Joining before Complete makes fetching() false, so a listener told of the completion
            // can start the next fetch at once.
            if (mWorker.joinable()) mWorker.join(); // it posted this as its last act
            Log::Write(outcome->level, outcome->message);
            Complete(outcome->origin, std::move(outcome->values));
        });
    });
}

} // namespace Engine
