// The Original level: walls above and below, a paddle at each edge, end zones behind them.
#pragma once
#include "levels/LevelGeometry.h"
#include "levels/NeonDecor.h"

namespace Engine {
class Scene;
}

namespace Plonkett::Scenes {

/// Neon arcade: deep blue field, glowing pieces; `withMusic` false for bare test fields.
LevelStyle OriginalStyle(bool withMusic = true);
/// The glowing grid, centre line, wall edges and paddle halos of the neon field.
NeonStyle OriginalNeon();
void BuildLevelOriginal(Engine::Scene& scene);

} // namespace Plonkett::Scenes
