// The stored-settings file: any bytes as the store file open (a damaged file is moved aside and a fresh
// store keeps what could be read) or are refused and left as they were; after an open the next one
// finds the same values in a sound store, and the stored profile in it is read, salvaged or kept aside
// without fault.
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsDatabase.h"
#include "persistence/StatsData.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace fs = std::filesystem;
using Engine::Platform::PrefsDatabase;
using Engine::Platform::PrefValue;

namespace {
// A folder of this process's own in memory where it can be, removed when the fuzzer exits.
struct Scratch {
    fs::path folder;
    Scratch() {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "plonkett-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};
const fs::path& Folder() {
    static const Scratch scratch;
    return scratch.folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetEcho(false), true);
    (void)quiet;
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
    const std::string file = (folder / Engine::PlayerPrefs::FILE_NAME).string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::map<std::string, PrefValue> first, second;
    {
        PrefsDatabase db;
        if (!db.Open(file, first)) {
            // A store that can be neither used nor taken for damage is left exactly as it was.
            std::ifstream in(file, std::ios::binary);
            const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (kept != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
            return 0;
        }
    }
    {
        PrefsDatabase db;
        if (!db.Open(file, second) || second != first) __builtin_trap();
    }
    Engine::PlayerPrefs::Open(file);
    Corvane::Persistence::StatsData::ForgetModels();
    Corvane::Persistence::StatsData::CurrentModel();
    Corvane::Persistence::StatsData::SaveCurrent();
    Corvane::Persistence::StatsData::TakeProfileResetNotice();
    Engine::PlayerPrefs::Close();
    Corvane::Persistence::StatsData::ForgetModels();
    return 0;
}
