// A fresh folder per test, removed afterwards; and a stored-settings store opened inside it, so that
// tests never touch the user's data folder or each other's files.
#pragma once
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plonkett-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        mPath = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::string file(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

/// Makes the temporary folder the data folder and opens PlayerPrefs there; closes it at the end.
class TempPrefs {
public:
    TempPrefs() {
        Engine::Platform::SetDataDirectory(dir.path().string());
        Engine::PlayerPrefs::Open(prefsPath());
    }
    ~TempPrefs() {
        Engine::PlayerPrefs::Close();
        Engine::Platform::SetDataDirectory({});
    }
    std::string prefsPath() const { return dir.file(Engine::PlayerPrefs::FILE_NAME); }
    /// Saves, closes and opens the same file again, as a new run of the game would.
    void Reopen() const {
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(prefsPath());
    }
    TempDir dir;
};

} // namespace Testing
