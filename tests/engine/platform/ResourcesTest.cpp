// Text resources by path: extensions tried in order, missing and unsafe paths give nothing, and the
// assets folder is chosen by environment, option, then the fall-back locations.
#include "engine/platform/Resources.h"
#include "support/TempDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Engine::Resources;
namespace fs = std::filesystem;

namespace {
// The stream is a temporary that closes at the end of its statement, so the file is complete when
// this returns. Binary mode keeps the bytes as given.
void Put(const Testing::TempDir& dir, const std::string& rel, const std::string& text) {
    fs::create_directories((dir.path() / rel).parent_path());
    std::ofstream(dir.path() / rel, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    // The variable is cleared first so that a value from the shell cannot influence the search.
    // The second folder lies outside the root and holds the file that must stay unreachable.
    void SetUp() override {
        unsetenv("PLONKETT_ASSETS");
        Put(assets, "LanguageLibs/en.json", R"({"hello":"Hello"})");
        Put(assets, "LanguageLibs/de.txt", "Hallo");
        Put(assets, "LanguageLibs/fr.json", "fr-json");
        Put(assets, "LanguageLibs/fr.txt", "fr-txt");
        Put(assets, "Banks/bank.cfg", "raw");
        Put(outside, "secret.json", "secret");
        Resources::SetAssetsRoot(assets.path().string());
    }
    // The chosen root is static and would otherwise carry over into the next test, pointing at a
    // deleted folder.
    void TearDown() override { Resources::SetAssetsRoot({}); }
    Testing::TempDir assets;
    Testing::TempDir outside;
};
} // namespace

TEST_F(ResourcesTest, LoadsTextByPath) {
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"LanguageLibs/en", R"({"hello":"Hello"})"},
        {"LanguageLibs/de", "Hallo"},
        {"LanguageLibs/fr", "fr-json"}, // .json before .txt
        {"Banks/bank.cfg", "raw"},      // a path that names its file
        {"LanguageLibs/xx", std::nullopt},
        {"LanguageLibs", std::nullopt}, // a folder is not a resource
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resources::LoadText(c.path), c.expected) << c.path;
}

TEST_F(ResourcesTest, PathsOutsideTheAssetsFolderAreRefused) {
    const std::string climb = "../" + outside.path().filename().string() + "/secret";
    // Both temporary folders share a parent, so the climb really reaches the file. Without this
    // check, a refusal could not be told from a file that is not there.
    ASSERT_TRUE(fs::exists(assets.path() / (climb + ".json")));
    EXPECT_EQ(Resources::LoadText(climb), std::nullopt);
    // Starts inside an existing folder and then climbs two levels, so checking only the beginning
    // of the path would miss it.
    EXPECT_EQ(Resources::LoadText("LanguageLibs/../../" + outside.path().filename().string() + "/secret"),
              std::nullopt);
    // Joining an absolute path to the root with std::filesystem would replace the root altogether.
    EXPECT_EQ(Resources::LoadText((outside.path() / "secret").string()), std::nullopt);
}

TEST_F(ResourcesTest, TheOptionWinsOverTheEnvironmentAndMissingFoldersAreSkipped) {
    Testing::TempDir other;
    Put(other, "LanguageLibs/en.json", "other");
    setenv("PLONKETT_ASSETS", other.path().c_str(), 1);
    EXPECT_EQ(Resources::assetsRoot(), assets.path().string());
    EXPECT_EQ(Resources::LoadText("LanguageLibs/en"), R"({"hello":"Hello"})");
    // The option now names a folder that does not exist, so the search moves on to the
    // environment's folder.
    Resources::SetAssetsRoot((assets.path() / "missing").string());
    EXPECT_EQ(Resources::assetsRoot(), other.path().string());
    EXPECT_EQ(Resources::LoadText("LanguageLibs/en"), "other");
    setenv("PLONKETT_ASSETS", (other.path() / "missing").c_str(), 1);
    const std::vector<std::string> searched = Resources::assetsSearchPath();
    // Guards the indexing below. The search path lists missing folders too, option first and
    // environment second, and a third entry means at least one fall-back follows.
    ASSERT_GE(searched.size(), 3u);
    EXPECT_EQ(searched[0], (assets.path() / "missing").string());
    EXPECT_EQ(searched[1], (other.path() / "missing").string());
    EXPECT_NE(Resources::assetsRoot(), other.path().string()) << "on to the folders beside the executable";
    unsetenv("PLONKETT_ASSETS");
}
