// Replay files through the real executable: a round played is kept in the data folder and plays back
// with its numbers from the command line, and a file that cannot be played is a plain error with exit
// code 2; neither touches the data folder.
#include "replay/ReplayFile.h"
#include "support/ExeRun.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using Plonkett::Replay::ReplayFile;
using Testing::ExeRun;
using Testing::Has;
using Testing::Plonkett;
namespace fs = std::filesystem;

/// Every file under the folder with its contents.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            // Keys are relative paths, so comparing two snapshots finds added, removed and changed
            // files alike; an empty directory leaves no entry.
            files[fs::relative(entry.path(), folder).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return files;
}

// Parses from the last line that begins with a brace, which skips log lines printed earlier. For
// "log\n{...}" rfind lands on the newline and start + 1 steps over it; without such a newline the
// whole text is parsed. The JSON has to be the last thing printed, because parse throws on other
// text after the object.
nlohmann::json LastJsonLine(const std::string& output) {
    const size_t start = output.rfind("\n{");
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1));
}

void Write(const std::string& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the executable is started on the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReplayFiles, ARoundIsKeptAndPlaysBackFromTheCommandLineWithoutTouchingTheProfile) {
    Testing::TempDir data;
    const ExeRun live =
        Plonkett("--headless --bot --level Pinball --seed 5 --seconds 20 --summary-json - --data-dir " +
                 data.path().string());
    ASSERT_EQ(live.code, 0) << live.output;
    const fs::path replays = data.path() / "replays";
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(replays))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Pinball-best.plkreplay", "Pinball-last.plkreplay"}))
        << "the last and the best round of the level, and no file half written";

    // Taken after the live run has written its replays and before the first playback, so a
    // difference at the end comes from the playbacks.
    const auto before = Snapshot(data.path());
    for (const std::string size : {"--width 1280 --height 720", "--width 2340 --height 1080"}) {
        const ExeRun replay =
            Plonkett("--headless --replay " + (replays / "Pinball-last.plkreplay").string() +
                         " --summary-json - " + size,
                     "env PLONKETT_DATA_DIR=" + data.path().string());
        ASSERT_EQ(replay.code, 0) << replay.output;
        const nlohmann::json played = LastJsonLine(replay.output);
        const nlohmann::json recorded = LastJsonLine(live.output);
        EXPECT_TRUE(played["matches"].get<bool>()) << replay.output;
        EXPECT_EQ(played["level"], "Pinball");
        EXPECT_EQ(played["frames"], played["recorded_frames"]);
        for (const char* key : {"points", "paddle_hits", "obstacles_faced", "obstacles_passed"}) {
            EXPECT_EQ(played[key], played["recorded"][key]) << key;
            // The live summary covers the whole run while the tape holds one round, so the two can
            // be compared only when the run had a single round.
            if (recorded["rounds"] == 1) {
                EXPECT_EQ(played[key], recorded[key]) << key << " of the live run";
            }
        }
    }
    EXPECT_EQ(Snapshot(data.path()), before) << "a replay leaves the data folder as it was";
}

TEST(ReplayFiles, UnplayableFilesAreAPlainErrorAndChangeNothing) {
    Testing::TempDir dir;
    Testing::TempDir data;
    const ExeRun live = Plonkett("--headless --bot --level Original --seed 2 --seconds 12 --data-dir " +
                                 data.path().string());
    ASSERT_EQ(live.code, 0) << live.output;
    const std::string good = (data.path() / "replays" / "Original-last.plkreplay").string();
    const ReplayFile::Result read = ReplayFile::Load(good);
    ASSERT_TRUE(read.ok()) << read.error;
    // The damaged files start from these rewritten bytes of a tape that loaded, so each differs
    // from a playable file by the one change made to it.
    const std::string bytes = ReplayFile::Write(read.tape);

    Plonkett::Replay::Tape foreign = read.tape;
    // Changing the tape and writing it again yields a well-formed file, so the refusal is about
    // the build and not about damage; the unknown level below works the same way.
    foreign.build = "0.0.1";
    Write(dir.file("foreign"), ReplayFile::Write(foreign));
    Plonkett::Replay::Tape moon = read.tape;
    moon.level = "Moon";
    Write(dir.file("moon"), ReplayFile::Write(moon));
    Write(dir.file("cut"), bytes.substr(0, bytes.size() / 2));
    std::string flipped = bytes;
    // Inverts one bit in the middle and keeps the length, so the file can be told from a good one
    // only by its contents.
    flipped[flipped.size() / 2] ^= 0x10;
    Write(dir.file("flipped"), flipped);
    Write(dir.file("text"), "0.5 down 0 0.25 0.5\n");
    // One byte over the limit is the smallest size that has to be refused.
    Write(dir.file("huge"), std::string(ReplayFile::MAX_BYTES + 1, 'P'));
    // A directory stands where a file is expected, which exercises a failing read; "missing" in
    // the table is a name that is not created at all.
    fs::create_directory(dir.path() / "folder");
    struct Case {
        std::string file;
        std::string message;
    };
    // Each message is a fragment looked for in the output, so the texts can leave out paths and
    // the current build number.
    const Case cases[] = {
        {"foreign", "was recorded by plonkett 0.0.1 and this is plonkett"},
        {"moon", "it is of a level this game does not have ('Moon')"},
        {"cut", "cannot be played: the replay is damaged"},
        {"flipped", "cannot be played: the replay is damaged (its checksum does not match)"},
        {"text", "cannot be played: not a replay file"},
        {"huge", "larger than a replay may be"},
        {"folder", "could not read the replay"},
        {"missing", "could not read the replay"},
    };
    const auto before = Snapshot(data.path());
    for (const Case& c : cases) {
        const ExeRun run = Plonkett("--headless --replay " + dir.file(c.file) + " --summary-json -",
                                    "env PLONKETT_DATA_DIR=" + data.path().string());
        EXPECT_EQ(run.code, 2) << c.file << "\n" << run.output;
        EXPECT_EQ(run.signal, 0) << c.file;
        EXPECT_TRUE(Has(run, c.message)) << c.file << "\n" << run.output;
    }
    EXPECT_EQ(Snapshot(data.path()), before);
}

} // namespace
