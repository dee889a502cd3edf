// A user-interface box with rounded corners and a soft vertical gradient: the panels and buttons of the
// round's summary and overlays are built from it.
#pragma once
#include "engine/ui/Graphic.h"

namespace Plonkett::UI {

class RoundedBox : public Engine::Graphic {
public:
    /// Corner radius in canvas units (limited to half the shorter side).
    float m_Radius = 24.0f;
    /// Brightness at the top edge relative to the colour; the bottom edge gets the inverse.
    float m_Sheen = 0.12f;

    void PopulateMesh(Engine::UIMesh& mesh, Engine::Color color) const override;
};

} // namespace Plonkett::UI
