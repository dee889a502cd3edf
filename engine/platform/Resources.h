// Text resources by path inside the assets folder ("LanguageLibs/en" → assets/LanguageLibs/en.json).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    /// "LanguageLibs/en" -> assets/LanguageLibs/en.json (or .txt); std::nullopt when missing.
    /// Paths that are absolute or climb out of the assets folder ("..") are refused the same way.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Chooses the assets folder (the --assets option); empty restores the search.
    static void SetAssetsRoot(std::string dir);
    /// The assets folder in use: the PLONKETT_ASSETS environment variable, the folder set above,
    /// "assets" beside the executable, the installed data folder, then the source tree's assets.
    /// The first that exists wins; empty when none does.
    static std::string assetsRoot();
};

} // namespace Engine
