/*
 * Takes an exclusive, non-blocking flock on a file in the folder and keeps its descriptor open for
 * as long as the lock is held.
 */
#include "engine/platform/DataFolderLock.h"
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace Engine::Platform {

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    if (mFd >= 0) close(mFd); // closing drops the flock
    mFd = -1;
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
    Release();
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); // flock works on read-only files too
    if (fd < 0) return Result::NoLock;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        return taken ? Result::Taken : Result::NoLock;
    }
    // From here the object owns the descriptor, and Release or the destructor closes it.
    mFd = fd;
    return Result::Held;
}

} // namespace Engine::Platform
