// Last resort against a puck that got out of the field anyway (squeezed through a wall, say): it is
// handed to the nearer end zone, so a round can always end.
#pragma once
#include "engine/base/Rect.h"
#include "engine/scene/Component.h"
#include <vector>

namespace Plonkett::Game {

class Puck;

class PuckEscapeGuard : public Engine::Component {
public:
    /// World rectangle a puck in play never leaves through the geometry (walls and end zones included).
    Engine::Rect m_Bounds = Engine::Rect::MinMax(-11.0f, -6.0f, 11.0f, 6.0f);
    /// Pucks handed over so far.
    int escapes() const { return mEscapes; }

    void FixedUpdate() override;

private:
    int mEscapes = 0;
    std::vector<Puck*> mScratch;
};

} // namespace Plonkett::Game
