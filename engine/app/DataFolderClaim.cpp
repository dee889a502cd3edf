/*
 * Creates and checks the data folder if one was chosen, then locks the folder in use; an exit code
 * stops the run and nullopt lets it go on.
 */
#include "engine/app/DataFolderClaim.h"
#include "engine/platform/DataDirectory.h"
#include <filesystem>
#include <string>
#include <system_error>

namespace Engine {

std::optional<int> ClaimDataFolder(Platform::DataFolderLock& lock, std::FILE* err) {
    if (const std::string chosen = Platform::ChosenDataDirectory(); !chosen.empty()) {
        std::error_code ec;
        // This overload reports through ec instead of throwing. The folder test below decides, so
        // one that already exists passes.
        std::filesystem::create_directories(chosen, ec);
        if (!std::filesystem::is_directory(chosen)) {
            std::fprintf(err, "plonkett: the data folder %s cannot be used: %s\n", chosen.c_str(),
                         std::filesystem::exists(chosen) ? "it is not a folder" : ec.message().c_str());
            return 2;
        }
    }
    const std::string dir = Platform::DataDirectory();
    if (dir.empty()) return std::nullopt; // the stored settings say that progress cannot be saved
    // Only Taken stops the run; other results let it start.
    if (lock.Acquire(dir) == Platform::DataFolderLock::Result::Taken) {
        std::fprintf(err, "plonkett: another Plonkett is running with this data folder (%s)\n", dir.c_str());
        return 2;
    }
    return std::nullopt;
}

} // namespace Engine
