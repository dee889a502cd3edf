// Finds the assets folder and reads text resources from it.
#include "engine/platform/Resources.h"
#include "engine/platform/AtomicFile.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace Engine {

namespace fs = std::filesystem;

namespace {
std::mutex sMutex;
std::string sExplicitRoot;

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string out = base;
    SDL_free(base);
    return out;
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// A resource path stays inside the assets folder: relative, no "..", no empty name.
bool IsSafeResourcePath(std::string_view path) {
    // An embedded NUL would end the name early in file APIs that take C strings, so the file
    // opened would differ from the path checked.
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    const fs::path p{std::string(path)};
    // On Windows "C:x" is not absolute yet has a root name, and joining such a path with operator/
    // can discard the assets folder.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole components are compared, so a name like "a..b" still passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    // With an error_code the check yields false for a missing or unreadable path instead of
    // throwing.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return Platform::ReadWholeFile(file.string());
}
} // namespace

void Resources::SetAssetsRoot(std::string dir) {
    std::lock_guard lock(sMutex);
    sExplicitRoot = std::move(dir);
}

std::vector<std::string> Resources::assetsSearchPath() {
    std::vector<std::string> candidates;
    {
        std::lock_guard lock(sMutex);
        if (!sExplicitRoot.empty()) candidates.push_back(sExplicitRoot);
    }
    if (const char* env = std::getenv("PLONKETT_ASSETS"); env && *env) candidates.emplace_back(env);
    if (const std::string exe = ExecutableFolder(); !exe.empty()) {
        candidates.push_back((fs::path(exe) / "assets").string());
        // Installed layout: <prefix>/bin/plonkett with <prefix>/share/plonkett/assets.
        candidates.push_back(
            (fs::path(exe).parent_path().parent_path() / "share" / "plonkett" / "assets").string());
    }
    candidates.emplace_back(PLONKETT_SOURCE_ASSETS);
    return candidates;
}

// Searches anew on each call, so a changed root applies to the next load. An explicit root that is
// not a folder is passed over for the next candidate.
std::string Resources::assetsRoot() {
    for (const std::string& c : assetsSearchPath())
        if (IsFolder(c)) return c;
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    const std::string root = assetsRoot();
    if (root.empty()) return std::nullopt;
    const fs::path base = fs::path(root) / std::string(path);
    // The extension is appended, not substituted: "notes.v2" tries "notes.v2.json", then
    // "notes.v2.txt", then "notes.v2" itself.
    for (const char* ext : {".json", ".txt"})
        if (auto text = ReadFile(base.string() + ext)) return text;
    // A path that already names its file with an extension.
    if (base.has_extension()) return ReadFile(base);
    return std::nullopt;
}

} // namespace Engine
