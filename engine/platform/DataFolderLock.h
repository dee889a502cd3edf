// An advisory lock on the data folder, so that two running copies never both save progress: each would
// rewrite whole records and the last to save would win. The lock is a flock on a file of its own and
// on the store file itself, both kept open for the run, so that deleting either file lets no second
// copy in; the system drops the locks when the process ends, however it ends. (The store's own locks
// are POSIX record locks, which flock does not touch.)
#pragma once
#include <string>

namespace Engine::Platform {

class DataFolderLock {
public:
    enum class Result {
        Held,   ///< this process holds the folder
        Taken,  ///< another running process holds it
        NoLock, ///< neither file can be made or opened (a read-only folder, where nobody can save)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries to take the folder's lock without waiting; a lock held already is given up first.
    Result Acquire(const std::string& folder);
    void Release();
    bool held() const { return mFds[0] >= 0 || mFds[1] >= 0; }

    static constexpr const char* FILE_NAME = "plonkett.lock";

private:
    int mFds[2] = {-1, -1}; ///< the lock file, the store file
};

} // namespace Engine::Platform
