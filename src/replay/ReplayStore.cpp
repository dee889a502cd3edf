#include "replay/ReplayStore.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "replay/ReplayFile.h"
#include <filesystem>

namespace Plonkett::Replay {

std::string ReplayStore::Folder() {
    const std::string data = Engine::Platform::DataDirectory();
    if (data.empty()) return {};
    return (std::filesystem::path(data) / FOLDER).string();
}

std::string ReplayStore::PathOf(const std::string& level, bool best) {
    const std::string folder = Folder();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / (level + (best ? "-best" : "-last") + ReplayFile::EXTENSION))
        .string();
}

std::optional<Tape> ReplayStore::Load(const std::string& level, bool best) {
    const std::string path = PathOf(level, best);
    if (path.empty()) return std::nullopt;
    ReplayFile::Result read = ReplayFile::Load(path);
    if (!read.ok()) return std::nullopt;
    return std::move(read.tape);
}

void ReplayStore::Keep(const Tape& tape) {
    const std::string folder = Folder();
    // Only the catalogue's level names become file names.
    if (folder.empty() || tape.level.empty() ||
        tape.level.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") !=
            std::string::npos)
        return;
    const std::string bytes = ReplayFile::Write(tape);
    if (bytes.size() > ReplayFile::MAX_BYTES) {
        Engine::Log::Warning("A round's replay is too large to keep");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto write = [&bytes](const std::string& path) {
        if (std::optional<std::string> failed = Engine::Platform::WriteFileAtomically(path, bytes))
            Engine::Log::Warning("The replay " + path + " could not be written: " + *failed);
    };
    write(PathOf(tape.level, false));
    if (tape.mode != 1) return;
    const std::optional<Tape> best = Load(tape.level, true);
    if (!best || tape.summary.points > best->summary.points) write(PathOf(tape.level, true));
}

} // namespace Plonkett::Replay
