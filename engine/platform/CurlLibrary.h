// libcurl opened on first use rather than linked: it and the TLS stack it brings weigh several
// megabytes of resident memory and slow every start, while most runs never make a request.
#pragma once
#include <curl/curl.h>
#include <string>

namespace Engine {

struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);

    /// The library, opened and initialised once (thread-safe); null when it cannot be opened, with the
    /// reason in `error`.
    static const CurlLibrary* Get(std::string& error);
};

} // namespace Engine
