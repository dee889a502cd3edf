// Stored settings on a real SQLite file: values survive reopening, only Save commits, a crash mid-save
// leaves the old or the new values, damaged files are moved aside, two running copies coexist.
#include "engine/platform/PlayerPrefs.h"
#include "engine/base/Log.h"
#include "support/CommittedPrefs.h"
#include "support/TempDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Tests drive the one static PlayerPrefs store over files in temporary folders and compare two
// views: what its getters return and what CommittedPrefs finds in the file. Setters change values
// in memory, Save commits them, and opening the file again shows what it gives back. The tests
// that fork close the store first, so that each process opens its own. The damage tests write raw
// bytes into the file before opening it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Matches by prefix because the text after it is not fixed here. The folder is listed in no
// particular order, so callers check the size before using an element.
std::vector<fs::path> DamagedCopies(const Testing::TempDir& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with(std::string(PlayerPrefs::FILE_NAME) + ".damaged-"))
            out.push_back(e.path());
    return out;
}

} // namespace

TEST(PlayerPrefs, ValuesSurviveReopeningTheFile) {
    Testing::TempPrefs prefs;
    PlayerPrefs::SetString("name", "Grüße, 世界");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("volume", 0.35f);
    PlayerPrefs::SetFloat("tiny", 1e-30f);
    PlayerPrefs::SetInt("gone", 7);
    // This save puts "gone" into the file, so the delete that follows has to remove a stored row
    // and not merely drop a pending change.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("max", 12); // overwritten before the next save
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::Save();
    prefs.Reopen();

    EXPECT_EQ(PlayerPrefs::GetString("name"), "Grüße, 世界");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-30f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("gone", -1), -1);
    // A value read as another kind gives the default, as a missing key does.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("min", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("volume", "x"), "x");

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Save();
    prefs.Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST(PlayerPrefs, OnlySaveCommitsChanges) {
    Testing::TempPrefs prefs;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Get("a"), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1); // reads see unsaved changes
    PlayerPrefs::Save();
    {
        Testing::CommittedPrefs disk(prefs.prefsPath());
        EXPECT_EQ(disk.Get("a"), "1");
        EXPECT_EQ(disk.Get("b"), "two");
    }
    PlayerPrefs::DeleteKey("a");
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Get("a"), "1");
    PlayerPrefs::Save();
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Get("a"), std::nullopt);
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Count(), 1);
}

TEST(PlayerPrefs, AKeySetAgainKeepsItsLastValueAndKindThroughSaves) {
    Testing::TempPrefs prefs;
    PlayerPrefs::SetString("k", "a text long enough to live on the heap");
    PlayerPrefs::SetString("k", "short");
    std::string read = "untouched";
    EXPECT_TRUE(PlayerPrefs::TryGetString("k", read));
    EXPECT_EQ(read, "short");
    PlayerPrefs::SetInt("k", 3); // another kind under the same key
    EXPECT_FALSE(PlayerPrefs::TryGetString("k", read));
    EXPECT_EQ(read, "short") << "left alone when the key holds no text";
    EXPECT_FALSE(PlayerPrefs::TryGetString("missing", read));
    PlayerPrefs::Save();
    // Delete and set fall into the same save; the later one must win, or "k" would be missing
    // after reopening.
    PlayerPrefs::DeleteKey("k");
    PlayerPrefs::SetString("k", "back");
    PlayerPrefs::SetString("other", "x");
    PlayerPrefs::Save();
    prefs.Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "back");
    EXPECT_EQ(PlayerPrefs::GetString("other"), "x");
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Get("k"), "back");
}

TEST(PlayerPrefs, SavedChangesDoNotComeBackUnderLaterKeys) {
    Testing::TempPrefs prefs;
    PlayerPrefs::SetString("a", "a text long enough to live on the heap");
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    // The next changes take the places the saved ones left: only what they say may be written.
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::Save();
    {
        Testing::CommittedPrefs disk(prefs.prefsPath());
        EXPECT_EQ(disk.Get("a"), "a text long enough to live on the heap");
        EXPECT_EQ(disk.Get("b"), std::nullopt);
        EXPECT_EQ(disk.Get("c"), "3");
        EXPECT_EQ(disk.Count(), 2);
    }
    PlayerPrefs::SetString("d", "four");
    PlayerPrefs::SetString("a", "short");
    PlayerPrefs::Save();
    prefs.Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("a"), "short");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("d"), "four");
    // The keys a, c and d remain: setting a again replaces its row instead of adding one.
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Count(), 3);
}

TEST(PlayerPrefs, DefaultFileLivesInTheDataFolder) {
    Testing::TempDir env;
    Testing::TempDir option;
    // With the store closed, the next SetInt has to open the default file by itself, so the
    // environment variable must be set before it.
    PlayerPrefs::Close();
    setenv("PLONKETT_DATA_DIR", env.path().c_str(), 1);
    PlayerPrefs::SetInt("where", 1);
    EXPECT_EQ(PlayerPrefs::filePath(), env.file(PlayerPrefs::FILE_NAME));
    PlayerPrefs::Close();

    // The --data-dir option wins over the environment.
    Engine::Platform::SetDataDirectory((option.path() / "nested").string());
    PlayerPrefs::SetInt("where", 2);
    PlayerPrefs::Close();
    // Both settings last for the whole process and would redirect the default file of later tests.
    Engine::Platform::SetDataDirectory({});
    unsetenv("PLONKETT_DATA_DIR");
    EXPECT_EQ(Testing::CommittedPrefs(env.file(PlayerPrefs::FILE_NAME)).Get("where"), "1");
    EXPECT_EQ(
        Testing::CommittedPrefs((option.path() / "nested" / PlayerPrefs::FILE_NAME).string()).Get("where"),
        "2");
}

// A child saves in a loop and reports each save that returned; it is killed at a different point in
// each run. The store must open intact with one consistent generation, no older than the last report.
TEST(PlayerPrefs, KillDuringSaveLeavesOldOrNewValues) {
    Testing::TempDir dir;
    const std::string path = dir.file(PlayerPrefs::FILE_NAME);
    // SQLite connections must not be carried across a fork, and only the forking thread exists in
    // the child, so the store may not be open here.
    PlayerPrefs::Close();
    for (int run = 0; run < 30; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Engine::Log::SetEcho(false);
            PlayerPrefs::Open(path);
            for (int i = PlayerPrefs::GetInt("generation") + 1;; ++i) {
                // The four values go into one save and all follow from i, so a half-written save
                // would show as values that disagree. The filler's length runs from 500 to 3499,
                // for example 501 for i = 3001, which varies the amount written.
                PlayerPrefs::SetInt("generation", i);
                PlayerPrefs::SetString("text", std::to_string(i));
                PlayerPrefs::SetFloat("real", static_cast<float>(i));
                PlayerPrefs::SetString("filler", std::string(static_cast<size_t>(500 + i % 3000), 'x'));
                PlayerPrefs::Save();
                PlayerPrefs::WaitForSaves(); // confirmed only once written
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // The parent must drop its copy of the write end, or the reads below would never see the
        // end of the pipe after the child dies.
        close(fds[1]);
        int confirmed = 0;
        int value = 0;
        // Waits for 1 to 21 reports before the kill: run 0 waits for 1, run 5 for 1 + 5 * 4 = 21,
        // and run 6 for 1 again. It stops early if the pipe ends.
        for (int seen = 0; seen < 1 + run % 6 * 4 && read(fds[0], &value, sizeof value) == sizeof value;
             ++seen)
            confirmed = value;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports sent between the last read and the kill are still in the pipe. Without draining
        // them, confirmed would be too low and the upper bound below could fail.
        while (read(fds[0], &value, sizeof value) == sizeof value)
            confirmed = value;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own in run " << run;

        LogCapture log;
        PlayerPrefs::Open(path);
        const int generation = PlayerPrefs::GetInt("generation", -1);
        EXPECT_GE(generation, confirmed) << "run " << run;
        // The kill can land after a commit but before its report, so one newer generation is
        // allowed. Two are impossible, because the child reports i before it saves i + 1.
        EXPECT_LE(generation, confirmed + 1) << "run " << run;
        EXPECT_EQ(PlayerPrefs::GetString("text"), std::to_string(generation)) << "run " << run;
        EXPECT_EQ(PlayerPrefs::GetFloat("real"), static_cast<float>(generation)) << "run " << run;
        EXPECT_EQ(PlayerPrefs::GetString("filler").size(), static_cast<size_t>(500 + generation % 3000));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        PlayerPrefs::Close();
        EXPECT_EQ(Testing::CommittedPrefs(path).IntegrityCheck(), "ok");
    }
    EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST(PlayerPrefs, TwoRunningCopiesKeepEachOthersValues) {
    Testing::TempDir dir;
    const std::string path = dir.file(PlayerPrefs::FILE_NAME);
    PlayerPrefs::Close();
    constexpr int N = 150;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    const std::string me = pid == 0 ? "child_" : "parent_";
    PlayerPrefs::Open(path);
    for (int i = 0; i < N; ++i) {
        PlayerPrefs::SetInt(me + std::to_string(i), i);
        PlayerPrefs::SetInt("shared", i);
        PlayerPrefs::Save();
    }
    if (pid == 0) {
        // _exit skips the normal shutdown, so the child has to wait for its writes here or could
        // lose the last ones.
        PlayerPrefs::WaitForSaves();
        _exit(0);
    }
    PlayerPrefs::Close();
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    Testing::CommittedPrefs disk(path);
    EXPECT_EQ(disk.IntegrityCheck(), "ok");
    // 150 keys from each process plus "shared" make 301 rows. The value of "shared" is not
    // checked, since it depends on which process wrote last. A save that replaced the whole table
    // would lose the other's keys.
    EXPECT_EQ(disk.Count(), 2 * N + 1);
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(disk.Get("child_" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(disk.Get("parent_" + std::to_string(i)), std::to_string(i));
    }
}

// The name becomes part of the test's name, so it must hold only letters, digits or underscores.
// The bytes are a std::string because the contents can include zero bytes.
struct DamagedFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const DamagedFile& f, std::ostream* os) {
    *os << f.name;
}

class PlayerPrefsDamaged : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(PlayerPrefsDamaged, FileIsMovedAsideAndAFreshStoreStarts) {
    Testing::TempDir dir;
    const std::string path = dir.file(PlayerPrefs::FILE_NAME);
    WriteBytes(path, GetParam().bytes);
    LogCapture log;
    PlayerPrefs::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
    const auto aside = DamagedCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), GetParam().bytes) << "the damaged file is kept as it was";
    EXPECT_TRUE(log.Contains(aside[0].string()));

    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    PlayerPrefs::SetInt("fresh", 3);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // Opening again shows that the new file is sound: the value is read back and no second copy is
    // put aside.
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
    PlayerPrefs::Close();
    EXPECT_EQ(DamagedCopies(dir).size(), 1u);
}

// The cases go from no database header at all to a correct one with junk after it, so checking the
// header alone would miss the last. The explicit length 16 keeps the zero byte that ends the
// header text; with 4080 more the file has 4096 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsDamaged,
    ::testing::Values(DamagedFile{"Text", "this is not a database, only a few words of text\n"},
                      DamagedFile{"Zeros", std::string(8192, '\0')},
                      DamagedFile{"HeaderThenJunk",
                                  std::string("SQLite format 3\0", 16) + std::string(4080, '\xab')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefs, DamagedPagesKeepTheRowsThatCanBeRead) {
    Testing::TempDir dir;
    const std::string path = dir.file(PlayerPrefs::FILE_NAME);
    // Adding 1000 gives the keys one length, key1000 to key1399. Neighbouring values use different
    // letters, such as b for i = 27, so a row salvaged under its neighbour's key would show.
    auto key = [](int i) { return "key" + std::to_string(1000 + i); };
    auto value = [](int i) { return std::string(200, static_cast<char>('a' + i % 26)); };
    PlayerPrefs::Open(path);
    for (int i = 0; i < 400; ++i)
        PlayerPrefs::SetString(key(i), value(i));
    PlayerPrefs::Close();
    // The junk goes to bytes 49152 to 53247; a file over 65536 bytes makes sure that this lies
    // inside it.
    ASSERT_GT(fs::file_size(path), 16u * 4096u);
    {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(12 * 4096);
        const std::string junk(4096, '\xff');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    LogCapture log;
    PlayerPrefs::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
    EXPECT_EQ(DamagedCopies(dir).size(), 1u);
    // Which rows sat in the overwritten block depends on the file's layout, so the test asks only
    // that some survive, some are lost and each survivor has its exact value.
    int kept = 0;
    for (int i = 0; i < 400; ++i)
        if (PlayerPrefs::HasKey(key(i))) {
            ++kept;
            EXPECT_EQ(PlayerPrefs::GetString(key(i)), value(i)) << key(i);
        }
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 400);
    PlayerPrefs::Close();
    // The salvage was written to the fresh file.
    Testing::CommittedPrefs disk(path);
    EXPECT_EQ(disk.IntegrityCheck(), "ok");
    EXPECT_EQ(disk.Count(), kept);
}

TEST(PlayerPrefs, UnusableLocationLeavesItAloneAndKeepsValuesInMemory) {
    Testing::TempDir dir;
    const std::string path = dir.file("occupied");
    fs::create_directory(path); // a folder where the file should be
    LogCapture log;
    PlayerPrefs::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot open the stored settings"), 1);
    PlayerPrefs::SetInt("k", 4);
    // There is no file to write to, yet the save must not throw the value away: the read below
    // still gives 4.
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(DamagedCopies(dir).empty());
    PlayerPrefs::Close();
}
