// An advisory lock on the data folder, so that two running copies never both save progress: each would
// rewrite whole records and the last to save would win. The lock is a flock on a file in the folder;
// the system drops it when the process ends, however it ends.
#pragma once
#include <string>

namespace Engine::Platform {

class DataFolderLock {
public:
    enum class Result {
        Held,   ///< this process holds the folder
        Taken,  ///< another running process holds it
        NoLock, ///< no lock file can be made or opened (a read-only folder, where nobody can save)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries to take the folder's lock without waiting; a lock held already is given up first.
    Result Acquire(const std::string& folder);
    void Release();
    bool held() const { return mFd >= 0; }

    static constexpr const char* FILE_NAME = "plonkett.lock";

private:
    int mFd = -1;
};

} // namespace Engine::Platform
