// Printing the stored profile: a saved model's stats and tables, an empty folder, an unreadable stored
// text; the store's folder is left exactly as it was.
#include "persistence/ProfilePrinter.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/StatsFixture.h"
#include "persistence/Base64.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <sstream>

using Corvane::Persistence::Json;
using Corvane::Persistence::ProfilePrinter;

namespace {

// Runs the profile printer on a folder and checks its exit code, its JSON output and its error
// text. The stats fixture supplies a real store, which the tests fill through StatsData or
// directly through PlayerPrefs before printing. Print() captures both streams in temporary files,
// and Snapshot() lets a test compare the folder before and after. Readable data and an empty
// folder give code 0, while damage gives code 1 with a reason.
class ProfilePrinterTest : public Testing::StatsTest {
protected:
    struct Output {
        int code;
        std::string out, err;
    };
    // The printer writes to two temporary streams, which Slurp then reads back and closes, so the
    // result holds plain strings and no open file.
    Output Print(const std::string& dir) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int code = ProfilePrinter::Print(dir, out, err);
        return {code, Slurp(out), Slurp(err)};
    }
    // Takes over the stream and closes it, so it may be called once per stream. The rewind is
    // needed because writing left the position at the end. The character is kept as an int so that
    // byte 0xFF is not mistaken for EOF.
    static std::string Slurp(std::FILE* f) {
        std::string text;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(f);
        return text;
    }
    /// Every file of the folder with a hash and the size of its bytes.
    static std::map<std::string, std::pair<size_t, size_t>> Snapshot(const std::filesystem::path& dir) {
        std::map<std::string, std::pair<size_t, size_t>> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            const std::string content = bytes.str();
            // Keyed by file name, so an added, missing or altered file makes two snapshots differ.
            // File times are not part of the comparison.
            files[entry.path().filename().string()] = {std::hash<std::string>{}(content), content.size()};
        }
        return files;
    }
};

TEST_F(ProfilePrinterTest, PrintsTheSavedModelAndChangesNothing) {
    StatsData::Set("nol", 3);
    StatsData::Set("lvl_Original_hs", 520);
    StatsData::AddScore("Original", 520);
    StatsData::AddScore("Original", 90);
    StatsData::SaveCurrent();
    // The store is closed before the first snapshot, so that later differences can come from the
    // printer and not from the writer finishing its work.
    Engine::PlayerPrefs::Close();
    const auto before = Snapshot(prefs.dir.path());

    const Output printed = Print(prefs.dir.path().string());
    EXPECT_EQ(printed.code, 0);
    const Json json = Json::parse(printed.out);
    EXPECT_EQ(json["Id"], "default");
    EXPECT_EQ(json["Values"]["nol"], 3);
    EXPECT_EQ(json["Values"]["lvl_Original_hs"], 520);
    EXPECT_EQ(json["HighScoreTables"]["Original"], Json::parse("[520,90]"));
    // Saving stamps the model, and the copy in memory keeps that stamp, so the printed text must
    // match it down to the last fraction digit.
    EXPECT_EQ(json["Timestamp"], StatsData::CurrentModel().Timestamp.ToRoundTripString());
    EXPECT_EQ(Snapshot(prefs.dir.path()), before);
}

TEST_F(ProfilePrinterTest, EmptyFolderPrintsAnEmptyModelAndCreatesNoStore) {
    Testing::TempDir empty;
    const Output printed = Print(empty.path().string());
    EXPECT_EQ(printed.code, 0);
    const Json json = Json::parse(printed.out);
    EXPECT_TRUE(json["Values"].empty());
    EXPECT_TRUE(json["HighScoreTables"].empty());
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

TEST_F(ProfilePrinterTest, UnreadableStoredTextIsAnErrorNotAnEmptyProfile) {
    // "%%%" is not Base64. The game would start a new profile over such text, but the printer must
    // report it and leave the output empty, so the damage is not taken for a player without
    // progress.
    Engine::PlayerPrefs::SetString("stats_default", "%%%");
    Engine::PlayerPrefs::Save();
    const Output printed = Print(prefs.dir.path().string());
    EXPECT_EQ(printed.code, 1);
    EXPECT_TRUE(printed.out.empty());
    EXPECT_NE(printed.err.find("cannot be read"), std::string::npos) << printed.err;
}

TEST_F(ProfilePrinterTest, AStoreThatCannotBeReadSaysWhyAndExitsOne) {
    StatsData::Set("nol", 3);
    StatsData::SaveCurrent();
    Engine::PlayerPrefs::Close();
    const std::string store = prefs.prefsPath();
    std::string good;
    {
        std::ifstream in(store, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The truncated case keeps 1000 bytes. If the good file were no longer than that, substr would
    // return all of it and the case would damage nothing.
    ASSERT_GT(good.size(), 1024u);
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    };
    auto write = [&](const std::string& bytes) {
        std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
    };
    // The damage varies in depth: 1000 bytes still begin with a proper SQLite header, 4096 letters
    // have none, the third store is a valid database without the expected table, and the last path
    // is not a file at all. The reason expected in the third case is SQLite's own message.
    const Case cases[] = {
        {"truncated", [&] { write(good.substr(0, 1000)); }, "cannot be read"},
        {"garbled", [&] { write(std::string(4096, 'x')); }, "cannot be read"},
        {"wrong layout",
         [&] {
             std::filesystem::remove(store);
             sqlite3* db = nullptr;
             sqlite3_open(store.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE other(a)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "no such table"},
        {"store is a folder",
         [&] {
             std::filesystem::remove(store);
             std::filesystem::create_directory(store);
         },
         "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case left, a file or a folder, so that the cases do not
        // depend on their order. remove_all accepts both, and also a path that is already gone.
        std::filesystem::remove_all(store);
        c.damage();
        const Output printed = Print(prefs.dir.path().string());
        EXPECT_EQ(printed.code, 1);
        EXPECT_TRUE(printed.out.empty());
        EXPECT_NE(printed.err.find(c.reason), std::string::npos) << printed.err;
    }
    // A folder that does not exist is an error, unlike an existing empty folder, which prints an
    // empty model with code 0.
    const Output missing = Print((prefs.dir.path() / "nowhere").string());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
}

TEST_F(ProfilePrinterTest, ABadMemberIsNamedAndTheRestPrinted) {
    // "nol" holds the string "5" where a number belongs. The error gives its path, Values/nol, and
    // the good neighbour 4321 is still printed, so here both output and error text are filled
    // while the code is 1.
    Engine::PlayerPrefs::SetString("stats_default", Corvane::Persistence::Base64::Encode(
                                                        R"({"Values":{"nol":"5","lvl_Original_hs":4321}})"));
    Engine::PlayerPrefs::Save();
    const Output printed = Print(prefs.dir.path().string());
    EXPECT_EQ(printed.code, 1);
    EXPECT_EQ(Json::parse(printed.out)["Values"]["lvl_Original_hs"], 4321);
    EXPECT_NE(printed.err.find("Values/nol"), std::string::npos) << printed.err;
}

} // namespace
