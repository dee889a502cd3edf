/*
 * Holds the fixed table that ties each obstacle name to the function that builds it, and hands out
 * the whole table or one entry by name.
 */
#include "prefabs/ObstacleCatalogue.h"
#include "prefabs/ForceFieldPieces.h"
#include "prefabs/GolfPinballPieces.h"
#include "prefabs/ShooterPieces.h"
#include <algorithm>
#include <array>

namespace Plonkett::Scenes {

namespace {

const std::array sCatalogue{
    CatalogueObstacle{"Vortex", VortexObstacle},
    CatalogueObstacle{"WindTunnel", WindTunnelObstacle},
    CatalogueObstacle{"VelocityFlip", VelocityFlipObstacle},
    CatalogueObstacle{"Teleporter", TeleporterObstacle},
    CatalogueObstacle{"SpinningTurret", SpinningTurretObstacle},
    CatalogueObstacle{"SpaceShip", SpaceShipObstacle},
    CatalogueObstacle{"GolfHole", GolfHoleObstacle},
    CatalogueObstacle{"Pinball", PinballObstacle},
};

} // namespace

// Views the static table, so the span stays valid for the whole run.
std::span<const CatalogueObstacle> ObstacleCatalogue() {
    return sCatalogue;
}

const CatalogueObstacle* FindCatalogueObstacle(std::string_view name) {
    // Compares text, not pointers, in table order; the result points into the table, so the caller
    // must not free it.
    auto found = std::find_if(sCatalogue.begin(), sCatalogue.end(),
                              [name](const CatalogueObstacle& o) { return name == o.name; });
    return found == sCatalogue.end() ? nullptr : &*found;
}

} // namespace Plonkett::Scenes
