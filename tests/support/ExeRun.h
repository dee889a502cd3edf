// Runs the real executable as a second process and collects what it prints and how it ended.
#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace Testing {

struct ExeRun {
    std::string output; // standard output and error together
    int code = -1;      // the exit code; -1 when the process was ended by a signal
    int signal = 0;     // the signal that ended it, if one did
};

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
