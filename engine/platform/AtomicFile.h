// Replacing a file so that a crash or power loss leaves either the old or the new contents.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Platform {

/// Writes the contents to a temporary file beside `path`, flushes it to disk, renames it over `path`
/// and flushes the folder. On failure the old file stays and the reason is returned.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view contents);

/// Whole contents of a file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

} // namespace Engine::Platform
