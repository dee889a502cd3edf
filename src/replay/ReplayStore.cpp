/*
 * Keeps the replays of finished rounds in the data folder and passes them to and from a folder the
 * player can reach. Keep writes a level's last round and, if it beats the score on file, its best
 * one; Load reads either back. Export copies the best replay to the exchange folder, and
 * ImportNewest looks there for the latest one of a level. Paths are worked out from the data
 * directory on each call, and an empty path means there is none. All reading goes through
 * ReplayFile::Load, so a file that fails its checks counts as absent.
 */
#include "replay/ReplayStore.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/WebFiles.h"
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
    // For a level named Level3 this gives Level3-best.plkreplay or Level3-last.plkreplay.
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

std::string ReplayStore::ExchangeFolder() {
    const std::string data = Engine::Platform::DataDirectory();
    if (data.empty()) return {};
    std::filesystem::path folder(data);
    // Such a path has an empty file name; data/plonkett/ would otherwise give
    // data/plonkett/-replays, inside the data folder, instead of data/plonkett-replays beside it.
    if (!folder.has_filename()) folder = folder.parent_path(); // a trailing separator
    return (folder.parent_path() / (folder.filename().string() + "-replays")).string();
}

ReplayStore::Shared ReplayStore::Export(const std::string& level) {
    Shared out;
    std::optional<Tape> best = Load(level, true);
    const std::string folder = ExchangeFolder();
    if (!best || folder.empty()) return {{}, "no replay of this level is kept", std::nullopt};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    out.path = (std::filesystem::path(folder) /
                (level + "-" + std::to_string(best->summary.points) + ReplayFile::EXTENSION))
                   .string();
    if (std::optional<std::string> failed =
            Engine::Platform::WriteFileAtomically(out.path, ReplayFile::Write(*best)))
        out.error = "the replay could not be written to " + out.path + ": " + *failed;
    else if (Engine::Platform::WebFiles::IN_BROWSER && !Engine::Platform::WebFiles::OfferDownload(out.path))
        out.error = "the browser could not offer " + out.path + " as a download";
    else
        out.tape = std::move(best);
    return out;
}

ReplayStore::Shared ReplayStore::ImportNewest(const std::string& level) {
    const std::string folder = ExchangeFolder();
    std::error_code ec;
    std::filesystem::file_time_type newest{};
    // Starts out as the error and is replaced by the first file that fits. A folder that can't be
    // opened gives no entries, so the error stays.
    Shared found{{}, "no replay of this level is in " + folder, std::nullopt};
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ReplayFile::EXTENSION) continue;
        const auto written = entry.last_write_time(ec);
        // The time is compared before the costly load; at equal times the file met first stays.
        if (found.tape && written <= newest) continue;
        ReplayFile::Result read = ReplayFile::Load(entry.path().string());
        // The newest time is updated only after this test, so a damaged file or one of another
        // level can't hide an older one that fits.
        if (!read.ok() || read.tape.level != level) continue;
        newest = written;
        found = {entry.path().string(), {}, std::move(read.tape)};
    }
    return found;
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
    // Only mode 1, the single-player game, is ranked by points; other rounds keep just their last
    // replay.
    if (tape.mode != 1) return;
    const std::optional<Tape> best = Load(tape.level, true);
    // A tie keeps the earlier replay: 50 after 50 writes nothing, 51 does. A best file that can't
    // be loaded counts as none and is replaced.
    if (!best || tape.summary.points > best->summary.points) write(PathOf(tape.level, true));
}

} // namespace Plonkett::Replay
