#include "engine/ui/CanvasScaler.h"
#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    Vector2 ref = m_ReferenceResolution;
    // A zero size would give an infinite or zero scale and collapse the whole layout.
    if (screen.x <= 0.0f || screen.y <= 0.0f || ref.x <= 0.0f || ref.y <= 0.0f) return 1.0f;
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (m_ScreenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    float m = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    float logWeighted = std::log2(sx) * (1.0f - m) + std::log2(sy) * m;
    return std::exp2(logWeighted);
}

} // namespace Engine
