// The pinball table's lights: lamp inserts set into the felt with a small pool of glows, and the
// flash that makes a pop bumper light up its cap and the lamps around it when the puck strikes it.
#pragma once
#include "engine/base/Color.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
} // namespace Engine

namespace Plonkett::Scenes {

/// Lamps in a ring around the table's centre and in the side lanes, under the level root, and the
/// TableLights on the root that pulses them.
void BuildTableLamps(Engine::GameObject* root, Engine::Color felt);

/// Makes `bumper` flash `cap` and the lamps near it on a puck's hit.
void AddPopFlash(Engine::GameObject* bumper, Engine::SpriteRenderer* cap);

} // namespace Plonkett::Scenes
