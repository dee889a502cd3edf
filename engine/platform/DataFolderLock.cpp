/*
 * Guards a folder by holding non-blocking exclusive flocks on two files in it, with the open
 * descriptors in mFds as the only record of ownership. Acquire drops earlier locks, then sends
 * each file through LockFile. One file locked elsewhere undoes the whole attempt, while one that
 * cannot be opened or locked for another reason is tolerated if the other succeeds.
 */
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PlayerPrefs.h"
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace Engine::Platform {

namespace {

enum class Take { Held, Taken, NoFile };

Take LockFile(const std::string& path, int& fd) {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); // flock works on read-only files too
    if (fd < 0) return Take::NoFile;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Take::Held;
    // Saved before close, which may overwrite errno.
    const bool taken = errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return taken ? Take::Taken : Take::NoFile;
}

} // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    for (int& fd : mFds) {
        if (fd >= 0) close(fd); // closing drops the flock
        fd = -1;
    }
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
    Release();
    const std::filesystem::path dir(folder);
    const char* names[] = {FILE_NAME, PlayerPrefs::FILE_NAME};
    bool any = false;
    for (int i = 0; i < 2; ++i) {
        const Take took = LockFile((dir / names[i]).string(), mFds[i]);
        if (took == Take::Taken) {
            Release();
            return Result::Taken;
        }
        any = any || took == Take::Held;
    }
    return any ? Result::Held : Result::NoLock;
}

} // namespace Engine::Platform
