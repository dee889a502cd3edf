// Registers every scene builder of the game with the scene manager.
#pragma once

namespace Plonkett::Scenes {

/// Registers all scenes by name; safe to call more than once.
void RegisterAll();

} // namespace Plonkett::Scenes
