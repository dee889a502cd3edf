// Resolves the data folder: explicit option, environment override, then the platform's user folder.
#include "engine/platform/DataDirectory.h"
#include "engine/base/Log.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <mutex>
#include <system_error>

namespace Engine::Platform {

namespace {
// Guards sExplicit, which may be set and read from different threads.
std::mutex sMutex;
std::string sExplicit;

std::string UserDataFolder() {
    // SDL allocates the returned text, so it is copied and then released with SDL_free.
    char* path = SDL_GetPrefPath("", "Plonkett");
    if (!path) return {};
    std::string out = path;
    SDL_free(path);
    return out;
}
} // namespace

void SetDataDirectory(std::string dir) {
    std::lock_guard lock(sMutex);
    sExplicit = std::move(dir);
}

std::string ChosenDataDirectory() {
    std::string dir;
    {
        // The lock covers only the copy; the environment is read after it is released.
        std::lock_guard lock(sMutex);
        dir = sExplicit;
    }
    // A variable set to empty text counts as unset, since callers test only for an empty result.
    if (dir.empty())
        if (const char* env = std::getenv("PLONKETT_DATA_DIR")) dir = env;
    return dir;
}

std::string DataDirectory() {
    const std::string dir = ChosenDataDirectory();
    if (dir.empty()) return UserDataFolder(); // SDL creates it
    std::error_code ec;
    // A folder that exists already is not an error, and the error_code overload reports failures
    // without throwing.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error(fmt::format("Cannot create the data folder {}: {}", dir, ec.message()));
        return {};
    }
    return dir;
}

} // namespace Engine::Platform
