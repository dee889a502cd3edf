// The data folder keeps per level the last round and the best single-player round, nothing else.
#include "replay/ReplayStore.h"
#include "replay/ReplayFile.h"
#include "support/TempDir.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Plonkett::Replay;

namespace {

// Builds the smallest tape these tests need: one round and ten identical frames. Mode 1 is the
// single-player default; the versus step passes 2.
Tape Round(const std::string& level, int points, uint8_t mode = 1) {
    Tape t;
    t.build = PLONKETT_VERSION;
    t.level = level;
    t.mode = mode;
    t.rounds = {{1, 5, false}};
    t.frames.assign(10, TapeFrame{200, 1.0f, 3, {points, -points}});
    t.summary.points = points;
    return t;
}

// Returns -1 when no tape can be loaded, which can't be mistaken for a score because every tape
// here has positive points.
int KeptPoints(const std::string& level, bool best) {
    const std::optional<Tape> kept = ReplayStore::Load(level, best);
    return kept ? kept->summary.points : -1;
}

} // namespace

TEST(ReplayStore, KeepsTheLastRoundAndTheBestSinglePlayerRoundOfEachLevel) {
    Testing::TempPrefs prefs;
    struct Step {
        Tape tape;
        int last, best;
    };
    // The steps share one folder, so their order matters: 50 after 100 changes only the last
    // round, and 900 in mode 2 becomes the last round while the best stays at 250.
    const Step steps[] = {
        {Round("Original", 100), 100, 100},    {Round("Original", 50), 50, 100},
        {Round("Original", 100), 100, 100},    {Round("Original", 250), 250, 250},
        {Round("Original", 900, 2), 900, 250}, // a versus round is never the best of the level
    };
    for (const Step& s : steps) {
        ReplayStore::Keep(s.tape);
        EXPECT_EQ(KeptPoints("Original", false), s.last) << s.tape.summary.points;
        EXPECT_EQ(KeptPoints("Original", true), s.best) << s.tape.summary.points;
    }
    ReplayStore::Keep(Round("Dark", 10));
    EXPECT_EQ(KeptPoints("Dark", true), 10);
    EXPECT_EQ(KeptPoints("Original", true), 250) << "levels keep their own";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ReplayStore::Folder())) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ReplayFile::EXTENSION) << entry.path();
    }
    // Two levels, each with a last and a best file.
    EXPECT_EQ(files, 4u);
}

TEST(ReplayStore, ABrokenBestIsReplacedAndANameThatIsNoLevelIsNeverAFile) {
    Testing::TempPrefs prefs;
    ReplayStore::Keep(Round("Pinball", 500));
    // Cut to 20 bytes, the 500-point best no longer loads, so the next round takes its place with
    // only 5 points.
    std::filesystem::resize_file(ReplayStore::PathOf("Pinball", true), 20);
    ReplayStore::Keep(Round("Pinball", 5));
    EXPECT_EQ(KeptPoints("Pinball", true), 5);
    for (const char* name : {"../Pinball", "", "a/b", "Pin ball"})
        ReplayStore::Keep(Round(name, 1));
    size_t files = 0;
    // Searches subfolders too, so a name like "a/b" taken as a path would still be counted. The
    // two files expected are Pinball's last and best.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefs.dir.path()))
        files += entry.path().extension() == ReplayFile::EXTENSION;
    EXPECT_EQ(files, 2u);
}

TEST(ReplayStore, TheBestRoundIsSharedBesideTheDataFolderAndTheNewestOfALevelComesBack) {
    Testing::TempPrefs prefs;
    // Must run before the first Keep, while there is nothing to export or import.
    EXPECT_FALSE(ReplayStore::Export("Original").error.empty()) << "nothing kept, nothing to share";
    EXPECT_FALSE(ReplayStore::ImportNewest("Original").tape.has_value());

    ReplayStore::Keep(Round("Original", 300));
    const ReplayStore::Shared out = ReplayStore::Export("Original");
    ASSERT_EQ(out.error, "");
    const std::filesystem::path folder = ReplayStore::ExchangeFolder();
    EXPECT_EQ(std::filesystem::path(out.path).parent_path(), folder);
    EXPECT_EQ(folder.parent_path(), prefs.dir.path().parent_path()) << "beside the data folder";
    EXPECT_EQ(ReplayFile::Load(out.path).tape.summary.points, 300);

    // Files others sent: a damaged one, one of another level and an older one are passed over.
    Tape older = Round("Original", 100);
    const std::string olderPath = (folder / "older.plkreplay").string();
    std::ofstream(olderPath, std::ios::binary) << ReplayFile::Write(older);
    // Written after the export, this file would otherwise be the newest and its 100 points would
    // come back instead of 300.
    std::filesystem::last_write_time(olderPath,
                                     std::filesystem::last_write_time(out.path) - std::chrono::hours(1));
    std::ofstream(folder / "other.plkreplay", std::ios::binary) << ReplayFile::Write(Round("Dark", 999));
    std::ofstream(folder / "broken.plkreplay", std::ios::binary) << "PLKRPLY";
    const ReplayStore::Shared in = ReplayStore::ImportNewest("Original");
    ASSERT_TRUE(in.tape.has_value()) << in.error;
    EXPECT_EQ(in.tape->summary.points, 300);
    EXPECT_EQ(in.path, out.path);
    // Shows that the 999-point file is readable, so the import for Original passed it over for its
    // level alone.
    EXPECT_EQ(ReplayStore::ImportNewest("Dark").tape->summary.points, 999);
    std::error_code ec;
    // The exchange folder lies outside the temporary data folder, so it is removed here; leftovers
    // would break the empty-folder check at the start of the next run.
    std::filesystem::remove_all(folder, ec);
}
