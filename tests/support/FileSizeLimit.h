// A full disk for this process, also for the superuser: while it lives, no file this process writes
// may grow past the limit (RLIMIT_FSIZE), and such a write fails instead of raising SIGXFSZ.
#pragma once
#include <csignal>
#include <sys/resource.h>

namespace Testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        mHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mPrevious;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mPrevious{};
    void (*mHandler)(int) = SIG_DFL;
};

} // namespace Testing
