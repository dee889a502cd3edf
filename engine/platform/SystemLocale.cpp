/*
 * Flattens SDL's ordered locale list into unique culture codes, most preferred first.
 */
#include "engine/platform/SystemLocale.h"
#include <SDL.h>
#include <algorithm>

namespace Engine::Platform {

std::vector<std::string> PreferredCultures() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    auto add = [&out](std::string code) {
        if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end())
            out.push_back(std::move(code));
    };
    // The list ends at an entry with a null language. Locales de-AT, de-DE give "de-AT", "de",
    // "de-DE": the second "de" is dropped.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        if (l->country) add(std::string(l->language) + "-" + l->country);
        add(l->language);
    }
    SDL_free(locales);
    return out;
}

} // namespace Engine::Platform
