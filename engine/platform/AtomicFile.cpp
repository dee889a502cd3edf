// POSIX implementation: temporary file, fsync, rename, fsync of the folder.
#include "engine/platform/AtomicFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Engine::Platform {

namespace {
// Replaces a file as a whole through a temporary one, and reads a file back as a whole. The two
// results read in opposite ways: an empty optional means success from WriteFileAtomically and
// failure from ReadWholeFile. Error texts are built before close and unlink run, since those may
// change errno.
std::string ErrnoText(const char* what) {
    return fmt::format("{}: {}", what, std::strerror(errno));
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take only part of the data: 4 of 10 bytes leaves 6 for the next round.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
} // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view contents) {
    // Staying in the same folder keeps the rename within one file system; the process id keeps two
    // processes apart.
    const std::string temp = fmt::format("{}.tmp-{}", path, ::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText("cannot create the temporary file");
    // The data must be on disk before the rename, or a power loss could leave the new name with
    // incomplete contents.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        std::string why = ErrnoText("cannot write the temporary file");
        ::close(fd);
        ::unlink(temp.c_str());
        return why;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = ErrnoText("cannot replace the file");
        ::unlink(temp.c_str());
        return why;
    }
    // The rename itself is durable only once the folder's entry is on disk.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets a fail bit on text only, so it still gives an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}

} // namespace Engine::Platform
