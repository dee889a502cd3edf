// Before a run: the data folder the player chose must be usable, and only one running copy may use a
// data folder (the other would overwrite its saves).
#pragma once
#include "engine/platform/DataFolderLock.h"
#include <cstdio>
#include <optional>

namespace Engine {

/// Checks the chosen data folder and takes the lock of the data folder in use. An exit code (2, with a
/// line on `err`) when the run must not start: a chosen folder that is not a folder or cannot be made,
/// or a folder another running copy holds. Without any usable folder the run goes on without saving.
std::optional<int> ClaimDataFolder(Platform::DataFolderLock& lock, std::FILE* err);

} // namespace Engine
