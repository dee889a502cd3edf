#include "engine/app/DataFolderClaim.h"
#include "engine/platform/DataDirectory.h"
#include <filesystem>
#include <string>
#include <system_error>

namespace Engine {

std::optional<int> ClaimDataFolder(Platform::DataFolderLock& lock, std::FILE* err) {
    if (const std::string chosen = Platform::ChosenDataDirectory(); !chosen.empty()) {
        // Every look goes through an error code: a parent that cannot be searched (no permission, a
        // loop of links) makes the plain forms throw.
        std::error_code made, looked;
        std::filesystem::create_directories(chosen, made);
        const auto status = std::filesystem::status(chosen, looked);
        if (!std::filesystem::is_directory(status)) {
            const std::string why = std::filesystem::exists(status) ? "it is not a folder"
                                    : looked                        ? looked.message()
                                                                    : made.message();
            std::fprintf(err, "plonkett: the data folder %s cannot be used: %s\n", chosen.c_str(),
                         why.c_str());
            return 2;
        }
    }
    const std::string dir = Platform::DataDirectory();
    if (dir.empty()) return std::nullopt; // the stored settings say that progress cannot be saved
    if (lock.Acquire(dir) == Platform::DataFolderLock::Result::Taken) {
        std::fprintf(err, "plonkett: another Plonkett is running with this data folder (%s)\n", dir.c_str());
        return 2;
    }
    return std::nullopt;
}

} // namespace Engine
