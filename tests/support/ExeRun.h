// Runs the real executable as a second process and collects what it prints and how it ended.
#pragma once
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace Testing {

struct ExeRun {
    std::string output; // standard output and error together
    int code = -1;      // the exit code; -1 when the process was ended by a signal
    int signal = 0;     // the signal that ended it, if one did
};

/// PLONKETT_EXE is the command that runs the game: a cross build's emulator, then the executable. Its
/// words, for posix_spawn, followed by `args`.
inline std::vector<std::string> PlonkettArgv(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    std::istringstream command(PLONKETT_EXE);
    for (std::string word; command >> word;)
        words.push_back(word);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

/// `prefix` goes before the executable (an `env ...`); the arguments follow it.
inline ExeRun Plonkett(const std::string& arguments, const std::string& prefix = "") {
    ExeRun run;
    const std::string command = prefix + " " PLONKETT_EXE " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The shell reports a child it lost to a signal as 128 + the signal.
    if (WIFEXITED(status) && run.code > 128) run.signal = run.code - 128;
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

inline bool Has(const ExeRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

} // namespace Testing
