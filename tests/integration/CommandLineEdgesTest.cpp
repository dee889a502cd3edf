// The real executable at the edges of its command line and data folder: options and folders that cannot
// be used are refused with exit 2 and a plain message, --print-profile fails plainly on a store it cannot
// read whole, and a balance run's workers end when the run is killed.
#include "engine/platform/PlayerPrefs.h"
#include "support/ExeRun.h"
#include "support/TempDir.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Testing::ExeRun;
using Testing::Has;
using Testing::Plonkett;

TEST(CommandLineEdges, UnusableOptionsAndFoldersExit2WithAPlainMessage) {
    Testing::TempDir dir;
    // A folder whose parent cannot be looked into: a link that points at itself.
    std::filesystem::create_symlink("loop", dir.path() / "loop");
    const std::string underLoop = (dir.path() / "loop" / "data").string();
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --frames 2 --data-dir ''", "--data-dir: must name a folder, not an empty text"},
        {"--headless --frames 2 --assets /etc",
         "/etc holds no game assets (there is no LanguageLibs/en.json)"},
        {"--balance --levels Original --minutes nan --report " + dir.file("r.json"),
         "--minutes: must be a finite number from 0.1 to 1000, not nan"},
        {"--balance --levels Original --minutes inf --report " + dir.file("r.json"), "not inf"},
        {"--balance --levels Original,Nope --report " + dir.file("r.json"), "--levels: unknown level 'Nope'"},
        {"--balance --levels Original,Dark,Original --report " + dir.file("r.json"),
         "--levels: level 'Original' is named more than once"},
        {"--headless --frames 2 --data-dir " + underLoop,
         "the data folder " + underLoop + " cannot be used: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        const ExeRun run = Plonkett(c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments << "\n" << run.output;
        EXPECT_TRUE(Has(run, c.message)) << c.arguments << "\n" << run.output;
    }
    const ExeRun printed = Plonkett("--print-profile --data-dir " + underLoop);
    EXPECT_EQ(printed.code, 1) << printed.output;
    EXPECT_TRUE(Has(printed, "cannot be used: Too many levels of symbolic links")) << printed.output;
}

void Exec(const std::string& store, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(CommandLineEdges, PrintingAStoreCutShortOrWithANumberForTheProfileFails) {
    Testing::TempDir dir;
    const std::string folder = " --data-dir " + dir.path().string();
    ASSERT_EQ(Plonkett("--headless --frames 240" + folder).code, 0);
    const std::string store = dir.file(Engine::PlayerPrefs::FILE_NAME);
    ASSERT_EQ(Plonkett("--print-profile" + folder).code, 0);

    std::filesystem::copy_file(store, dir.file("whole.sqlite"));
    std::filesystem::resize_file(store, std::filesystem::file_size(store) - 2000); // into the last page
    const ExeRun cut = Plonkett("--print-profile" + folder);
    EXPECT_EQ(cut.code, 1) << cut.output;
    EXPECT_TRUE(Has(cut, "cannot be read: integrity check failed")) << cut.output;
    EXPECT_FALSE(Has(cut, "\"Values\"")) << "no empty profile is printed";

    for (const char* sql : {"UPDATE prefs SET value = 5 WHERE key = 'stats_default'",
                            "UPDATE prefs SET value = 0.5 WHERE key = 'stats_default'"}) {
        std::filesystem::copy_file(dir.file("whole.sqlite"), store,
                                   std::filesystem::copy_options::overwrite_existing);
        Exec(store, sql);
        const ExeRun number = Plonkett("--print-profile" + folder);
        EXPECT_EQ(number.code, 1) << sql << "\n" << number.output;
        EXPECT_TRUE(Has(number, "\"stats_default\" holds the number")) << sql << "\n" << number.output;
    }
}

// The children of a process, from the kernel's list.
std::set<pid_t> Children(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::set<pid_t> out;
    for (pid_t child = 0; in >> child;)
        out.insert(child);
    return out;
}

TEST(CommandLineEdges, KillingABalanceRunEndsItsWorkers) {
    // Orphaned workers come to this process, so that their ends can be waited for. qemu-user (the arm64
    // suite) does not pass this request on.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) GTEST_SKIP() << "no child subreaper: " << std::strerror(errno);
    Testing::TempDir dir;
    std::vector<std::string> args =
        Testing::PlonkettArgv({"--balance", "--levels", "Original", "--seeds", "2", "--minutes", "1000",
                               "--workers", "2", "--report", dir.file("r.json")});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t parent = -1;
    ASSERT_EQ(posix_spawn(&parent, args[0].c_str(), nullptr, nullptr, argv.data(), environ), 0);
    std::set<pid_t> workers;
    int status = 0;
    while (workers.size() < 2 && waitpid(parent, &status, WNOHANG) == 0) {
        workers = Children(parent);
        std::this_thread::yield();
    }
    ASSERT_EQ(workers.size(), 2u) << "the run ended before both workers started";
    ASSERT_EQ(kill(parent, SIGKILL), 0);
    ASSERT_EQ(waitpid(parent, &status, 0), parent);
    for (pid_t worker : workers) {
        ASSERT_EQ(waitpid(worker, &status, 0), worker);
        // A worker that played on to the end of its round would exit 0.
        EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGKILL : WEXITSTATUS(status) != 0);
    }
}

} // namespace
