// Runs a shell command (the game's executable, mostly) as a second process and collects what it writes.
#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace Testing {

/// The command's standard output and its status as pclose gives it (0 for a clean exit; -1 when it
/// could not be started).
inline std::pair<std::string, int> RunCommand(const std::string& command) {
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {out, -1};
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    return {out, pclose(pipe)};
}

} // namespace Testing
