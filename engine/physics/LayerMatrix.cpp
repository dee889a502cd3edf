// The layer matrix setter, with its range check.
#include "engine/physics/LayerMatrix.h"
#include "engine/base/Log.h"

namespace Engine {

bool LayerMatrix::SetIgnore(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31");
        return false;
    }
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        uint32_t& m = mMasks[static_cast<size_t>(x)];
        m = ignore ? (m & ~(1u << y)) : (m | (1u << y));
    }
    return true;
}

} // namespace Engine
