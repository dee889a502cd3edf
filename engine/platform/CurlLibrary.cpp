/*
 * Opens libcurl at run time, fills one table with its function pointers and starts it, all inside
 * the first call of Get. The attempt is made once per process: concurrent callers wait for it, and
 * later ones get the same table or the same failure text, with no second try.
 */
#include "engine/platform/CurlLibrary.h"
#include <dlfcn.h>
#include <mutex>

namespace Engine {

namespace {

// Looks up one symbol and casts it to the type of the pointer it fills; false means the library
// has no such symbol.
template <typename F> bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static std::once_flag once;
    static CurlLibrary library;
    static const CurlLibrary* loaded = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            // dlerror may return null, which std::string cannot be built from.
            const char* why = dlerror();
            failure = std::string("libcurl could not be opened: ") + (why ? why : "unknown reason");
            return;
        }
        CURLcode (*globalInit)(long) = nullptr;
        CurlLibrary& l = library;
        // The chain stops at the first missing symbol, leaving the later pointers null.
        if (!Bind(lib, "curl_global_init", globalInit) || !Bind(lib, "curl_easy_init", l.easy_init) ||
            !Bind(lib, "curl_easy_setopt", l.easy_setopt) ||
            !Bind(lib, "curl_easy_perform", l.easy_perform) ||
            !Bind(lib, "curl_easy_getinfo", l.easy_getinfo) ||
            !Bind(lib, "curl_easy_cleanup", l.easy_cleanup) ||
            !Bind(lib, "curl_easy_strerror", l.easy_strerror) ||
            !Bind(lib, "curl_multi_init", l.multi_init) ||
            !Bind(lib, "curl_multi_add_handle", l.multi_add_handle) ||
            !Bind(lib, "curl_multi_perform", l.multi_perform) ||
            !Bind(lib, "curl_multi_poll", l.multi_poll) ||
            !Bind(lib, "curl_multi_info_read", l.multi_info_read) ||
            !Bind(lib, "curl_multi_remove_handle", l.multi_remove_handle) ||
            !Bind(lib, "curl_multi_cleanup", l.multi_cleanup) || !Bind(lib, "curl_url", l.url) ||
            !Bind(lib, "curl_url_set", l.url_set) || !Bind(lib, "curl_url_get", l.url_get) ||
            !Bind(lib, "curl_url_cleanup", l.url_cleanup) || !Bind(lib, "curl_free", l.free)) {
            failure = "libcurl lacks a function it should have";
            return;
        }
        // Has to succeed before other libcurl calls are made, hence before the table is published.
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl could not start";
            return;
        }
        // Set last, so a partly filled table is never handed out.
        loaded = &library;
    });
    if (!loaded) error = failure;
    return loaded;
}

} // namespace Engine
