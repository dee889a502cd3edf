// Replay files: any bytes are read or refused with a reason, never a crash, and a tape that was read
// writes a file that reads back as the same tape.
#include "replay/ReplayFile.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Plonkett::Replay::ReplayFile;
    const ReplayFile::Result read =
        ReplayFile::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok()) {
        if (read.error.empty()) __builtin_trap();
        return 0;
    }
    const ReplayFile::Result again = ReplayFile::Read(ReplayFile::Write(read.tape));
    if (!again.ok() || !(again.tape == read.tape)) __builtin_trap();
    return 0;
}
