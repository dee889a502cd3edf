// Resizes a layout group's rectangle to its preferred size along the chosen axes when the group rebuilds.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

} // namespace Engine
