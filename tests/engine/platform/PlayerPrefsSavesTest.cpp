// Saves are written by a writer thread and every outcome is seen: numbers that never go back and a listener
// told of the latest written, a full disk and a store SQLite can only read reported (canSave turns
// false, the log says why) without losing the changes.
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/CommittedPrefs.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PlayerPrefs;

namespace {

constexpr size_t BIG = size_t{2} << 20;

TEST(PlayerPrefsSaves, NumbersNeverGoBackAndTheListenerHearsTheLatestWritten) {
    Testing::TempPrefs prefs;
    std::vector<uint64_t> heard;
    PlayerPrefs::SetCommitListener([&heard](uint64_t save) { heard.push_back(save); });
    uint64_t last = 0;
    for (int i = 1; i <= 20; ++i) {
        PlayerPrefs::SetInt("n", i);
        const uint64_t save = PlayerPrefs::Save();
        EXPECT_GE(save, last) << "a save that waits to be written takes the later changes with it";
        last = save;
    }
    EXPECT_EQ(PlayerPrefs::Save(), last) << "nothing new to save asks for no commit";
    PlayerPrefs::WaitForSaves();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), last);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(PlayerPrefs::committedSave(), last);
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Get("n"), "20");
    PlayerPrefs::SetCommitListener(nullptr);
}

TEST(PlayerPrefsSaves, AFullDiskFailsTheSaveVisiblyAndTheNextSaveWritesWhatItKept) {
    Testing::TempPrefs prefs;
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Save();
    PlayerPrefs::WaitForSaves();
    ASSERT_TRUE(PlayerPrefs::canSave());
    LogCapture log;
    {
        const Testing::FileSizeLimit full(256 * 1024);
        PlayerPrefs::SetString("big", std::string(BIG, 'x'));
        for (int kept = 2; kept <= 4; ++kept) {
            PlayerPrefs::SetInt("kept", kept);
            PlayerPrefs::Save();
            PlayerPrefs::WaitForSaves();
        }
    }
    EXPECT_FALSE(PlayerPrefs::canSave());
    EXPECT_EQ(log.Count(LogLevel::Error, "Saving the stored settings"), 1) << "the same failure is said once";
    EXPECT_EQ(Testing::CommittedPrefs(prefs.prefsPath()).Get("kept"), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 4);
    PlayerPrefs::SetInt("kept", 5);
    PlayerPrefs::Save();
    PlayerPrefs::WaitForSaves();
    EXPECT_EQ(log.Count(LogLevel::Warning, "saved again, after 2 more failed save(s)"), 1);

    // With room again, a later save writes the failed ones' changes under its own.
    prefs.Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), BIG);
    EXPECT_TRUE(PlayerPrefs::canSave()) << "a store opened again starts with a clean record";
}

TEST(PlayerPrefsSaves, AStoreWhoseHeaderAllowsNoWritesIsReadAndSaysItCannotSave) {
    Testing::TempDir dir;
    const std::string path = dir.file(PlayerPrefs::FILE_NAME);
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("nol", 7);
    PlayerPrefs::Close();
    {
        // Byte 18 is the file format's write version; above 2, SQLite opens the file for reading only.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(18);
        file.put(3);
    }
    LogCapture log;
    PlayerPrefs::Open(path);
    EXPECT_FALSE(PlayerPrefs::canSave());
    EXPECT_EQ(PlayerPrefs::GetInt("nol"), 7);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot be written"), 1);
    PlayerPrefs::SetInt("nol", 8);
    EXPECT_EQ(PlayerPrefs::Save(), 0u);
    PlayerPrefs::Close();
    EXPECT_EQ(Testing::CommittedPrefs(path).Get("nol"), "7");
}

} // namespace
