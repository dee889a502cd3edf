// The data folder's lock holds on the store itself as well as on its lock file: deleting either file
// while a copy runs lets no second copy in.
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TempDir.h"
#include <filesystem>
#include <gtest/gtest.h>

using Engine::Platform::DataFolderLock;

namespace {

class DataFolderLockDeleted : public ::testing::TestWithParam<const char*> {};

TEST_P(DataFolderLockDeleted, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    Testing::TempDir dir;
    const std::string folder = dir.path().string();
    DataFolderLock running;
    ASSERT_EQ(running.Acquire(folder), DataFolderLock::Result::Held);
    std::filesystem::remove(dir.file(GetParam()));

    DataFolderLock second;
    EXPECT_EQ(second.Acquire(folder), DataFolderLock::Result::Taken);
    EXPECT_FALSE(second.held());
    running.Release();
    EXPECT_EQ(second.Acquire(folder), DataFolderLock::Result::Held);
}

INSTANTIATE_TEST_SUITE_P(EitherFile, DataFolderLockDeleted,
                         ::testing::Values(DataFolderLock::FILE_NAME, Engine::PlayerPrefs::FILE_NAME));

} // namespace
