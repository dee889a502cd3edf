// Text resources by path inside the assets folder ("LanguageLibs/en" → assets/LanguageLibs/en.json).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
public:
    /// "LanguageLibs/en" -> assets/LanguageLibs/en.json (or .txt); std::nullopt when missing.
    /// Paths that are absolute or climb out of the assets folder ("..") are refused the same way.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Chooses the assets folder (the --assets option); empty restores the search.
    static void SetAssetsRoot(std::string dir);
    /// The assets folder in use: the first of assetsSearchPath() that exists; empty when none does.
    static std::string assetsRoot();
    /// Where the assets are looked for, in order: the folder set above, the PLONKETT_ASSETS environment
    /// variable, "assets" beside the executable, the installed data folder, the source tree's assets.
    static std::vector<std::string> assetsSearchPath();
};

} // namespace Engine
