// Scale of a root canvas: constant pixels, or to a reference resolution matching the screen's width,
// height or a mix of both (so a layout made for 1920 × 1080 fits a phone in landscape and a window).
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// Pixels per unit in constant-pixel mode.
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height; in between blends the two logarithmically.
    float m_MatchWidthOrHeight = 0.0f;

    /// Pixels per canvas unit for this screen size; 1 when the sizes give no usable scale.
    float ComputeScaleFactor(Vector2 screen) const;
};

} // namespace Engine
