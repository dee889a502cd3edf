// The real executable and its data folder: a second copy on a folder in use stops with exit 2 while
// --print-profile still works beside it; a chosen folder that is a file is refused; without any usable
// folder, and with a read-only one, the run says plainly that progress cannot be saved, and a
// read-only store is still loaded; on a full disk the stored profile is played, said and kept.
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/StatsData.h"
#include "support/ExeRun.h"
#include "support/TempDir.h"
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using Testing::ExeRun;
using Testing::Has;
using Testing::Plonkett;

TEST(DataFolder, ASecondCopyStopsWhilePrintingTheProfileStillWorks) {
    Testing::TempDir dir;
    const std::string folder = " --data-dir " + dir.path().string();
    // Long enough for the boot to reach the menu, so that a profile exists and is saved at the end.
    ASSERT_EQ(Plonkett("--headless --frames 240" + folder).code, 0);
    Engine::Platform::DataFolderLock running;
    ASSERT_EQ(running.Acquire(dir.path().string()), Engine::Platform::DataFolderLock::Result::Held);

    const ExeRun second = Plonkett("--headless --frames 30" + folder);
    EXPECT_EQ(second.code, 2);
    EXPECT_TRUE(Has(second, "another Plonkett is running with this data folder")) << second.output;
    const ExeRun printed = Plonkett("--print-profile" + folder);
    EXPECT_EQ(printed.code, 0) << printed.output;
    EXPECT_TRUE(Has(printed, "\"nol\": 5")) << printed.output;

    running.Release();
    EXPECT_EQ(Plonkett("--headless --frames 30" + folder).code, 0);
}

TEST(DataFolder, UnusableFoldersAreSaidPlainly) {
    Testing::TempDir dir;
    const std::string file = dir.file("a-file");
    std::fclose(std::fopen(file.c_str(), "w"));
    const ExeRun named = Plonkett("--headless --frames 5 --data-dir " + file);
    EXPECT_EQ(named.code, 2);
    EXPECT_TRUE(Has(named, "cannot be used: it is not a folder")) << named.output;

    const ExeRun homeless =
        Plonkett("--headless --frames 5", "env -u PLONKETT_DATA_DIR -u XDG_DATA_HOME HOME=/proc/no-home");
    EXPECT_EQ(homeless.code, 0);
    EXPECT_TRUE(Has(homeless, "progress cannot be saved")) << homeless.output;
}

/// A store holding a profile with 7 lives and a best score of 4321 on Original.
void StoreAProfile(const std::string& store) {
    Corvane::Persistence::StatsData::StatsModel model("default");
    model.Set("nol", 7);
    model.Set("lvl_Original_hs", 4321);
    Engine::PlayerPrefs::Open(store);
    Engine::PlayerPrefs::SetString(model.PrefsKey(), model.ToStoredText());
    Engine::PlayerPrefs::Close();
}

TEST(DataFolder, AReadOnlyStoreIsLoadedAndSaysItCannotSave) {
    Testing::TempDir dir;
    const std::string store = dir.file(Engine::PlayerPrefs::FILE_NAME);
    StoreAProfile(store);
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    // The superuser writes anywhere: run as nobody, for whom the folder is read-only.
    const std::string prefix = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const ExeRun run =
        Plonkett("--headless --seconds 2 --log-level debug --data-dir " + dir.path().string(), prefix);
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0700));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run, "progress cannot be saved")) << run.output;
    EXPECT_TRUE(Has(run, "Load model")) << "the stored profile is read, not replaced: " << run.output;
    const ExeRun printed = Plonkett("--print-profile --data-dir " + dir.path().string());
    EXPECT_TRUE(Has(printed, "\"lvl_Original_hs\": 4321")) << printed.output;
}

TEST(DataFolder, AFullDiskAtStartIsSaidAndTheStoredProfileIsPlayedAndKept) {
    Testing::TempDir dir;
    const std::string store = dir.file(Engine::PlayerPrefs::FILE_NAME);
    StoreAProfile(store);
    // No file may grow: every save of the run fails, also for the superuser.
    const ExeRun run =
        Plonkett("--headless --bot --bot-skill novice --seconds 300 --log-level debug --data-dir " +
                     dir.path().string(),
                 "prlimit --fsize=" + std::to_string(std::filesystem::file_size(store)));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run, "Progress cannot be saved; the player has been told")) << run.output;
    EXPECT_TRUE(Has(run, "the stored progress is loaded, but progress cannot be saved")) << run.output;
    EXPECT_FALSE(Has(run, "Progress saved:")) << "nothing was written, and nothing claims it was";
    const ExeRun printed = Plonkett("--print-profile --data-dir " + dir.path().string());
    EXPECT_TRUE(Has(printed, "\"lvl_Original_hs\": 4321")) << printed.output;
    EXPECT_TRUE(Has(printed, "\"nol\": 7")) << printed.output;
}

} // namespace
