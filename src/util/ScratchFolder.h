// A fresh folder under the system's temporary folder, removed with everything in it when this goes.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace Corvane::Utils {

class ScratchFolder {
public:
    /// `prefix` starts the folder's name; the path is empty when no folder could be made.
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) mPath = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace Corvane::Utils
