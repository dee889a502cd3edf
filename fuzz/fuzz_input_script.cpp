// Input scripts, read from a file: any text gives a script or the message of its first error, which
// stays short however long the line; a script that parses holds commands in time order at bounded
// times, with positions on the screen.
#include "engine/input/InputScript.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A file of this process's own in memory where it can be, removed when the fuzzer exits.
    static const struct Scratch {
        std::string path;
        Scratch() {
            const std::filesystem::path base =
                std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
            path = (base / ("plonkett-fuzz-script-" + std::to_string(getpid()) + ".txt")).string();
        }
        ~Scratch() { std::remove(path.c_str()); }
    } scratch;
    const std::string& file = scratch.path;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto result = Engine::InputScript::Load(file);
    if (!result.ok()) {
        // The file's name, a line number, the message and a word cut to an excerpt.
        if (result.error.size() > file.size() + 300) __builtin_trap();
        return 0;
    }
    double previous = 0.0;
    for (const Engine::ScriptCommand& c : result.script.commands()) {
        if (!std::isfinite(c.time) || c.time < previous || c.time > 24 * 3600.0) __builtin_trap();
        if (!(c.x >= 0.0f && c.x <= 1.0f && c.y >= 0.0f && c.y <= 1.0f)) __builtin_trap();
        previous = c.time;
    }
    return 0;
}
