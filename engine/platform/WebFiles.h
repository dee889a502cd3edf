// The browser's own ways to hand a file to the player and to take one from them: a download, and the
// file picker. Its file system is in memory, so a folder beside the data folder reaches nobody there.
#pragma once
#include <string>

namespace Engine::Platform::WebFiles {

/// True in the browser build, where files are exchanged with the player only through these calls.
constexpr bool IN_BROWSER =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

/// Offers the file at `path` as a download under its own file name; false when it could not be offered.
bool OfferDownload(const std::string& path);
/// Opens the file picker for files ending in `extension`; the chosen one is copied into `folder`, which is
/// emptied first. False when no picker could be opened.
bool Pick(const std::string& folder, const std::string& extension);
/// True once for each file copied in since the last call.
bool TakePicked();

} // namespace Engine::Platform::WebFiles
