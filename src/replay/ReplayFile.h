// The replay file: a magic, a format version, a checksum of the rest, then the tape (ReplayTape.h) in
// little-endian fields with its frames packed. Reading checks every field, so that a damaged or hostile
// file is a clear error and nothing else.
#pragma once
#include "replay/ReplayTape.h"
#include <cstddef>
#include <string>
#include <string_view>

namespace Plonkett::Replay {

class ReplayFile {
public:
    static constexpr std::string_view MAGIC{"PLKRPLY\x1a", 8};
    static constexpr uint16_t FORMAT_VERSION = 1;
    /// Files larger than this are not read (and not written).
    static constexpr size_t MAX_BYTES = 4u << 20;
    /// Suffix of the files the game writes.
    static constexpr const char* EXTENSION = ".plkreplay";

    static std::string Write(const Tape& tape);

    struct Result {
        Tape tape;
        /// Empty when the tape was read.
        std::string error;
        bool ok() const { return error.empty(); }
    };
    static Result Read(std::string_view bytes);
    /// Reads the file; an error that names it when it cannot be opened or read.
    static Result Load(const std::string& path);
};

/// CRC-32 (IEEE) of the bytes.
uint32_t Crc32(std::string_view bytes);

} // namespace Plonkett::Replay
