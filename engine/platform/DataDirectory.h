// Where the game keeps what it writes: stored settings, the remote-configuration cache.
#pragma once
#include <string>

namespace Engine::Platform {

/// Uses this folder for everything the game writes (the --data-dir option); empty restores the search.
/// Takes effect for stores opened afterwards.
void SetDataDirectory(std::string dir);

/// The data folder, created when missing: the folder set above, else the PLONKETT_DATA_DIR environment
/// variable, else the user's data folder from SDL_GetPrefPath (e.g. ~/.local/share/Plonkett/).
/// Empty when none can be found or created.
std::string DataDirectory();

/// The folder chosen by the option or the environment variable, as given; empty when neither is set.
std::string ChosenDataDirectory();

} // namespace Engine::Platform
