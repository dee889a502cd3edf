// A 2D point light. It brightens what lies within its range (up to twice its own colours), fading
// smoothly to its edge, and is what
// shows through a camera's darkness (Camera::m_Darkness): with darkness 0.9 the picture is nearly
// black except around lights. Switching the component off switches the light off.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class Light2D final : public Component {
public:
    /// Registers "color.r", "color.g", "color.b", "color.a" and "intensity".
    Light2D();
    ~Light2D() override;

    Color m_Color = Color::white();
    /// Brightness at the centre; 1 lifts full darkness to the unlit picture there.
    float m_Intensity = 1.0f;
    /// Radius in world units where the light has faded to nothing.
    float m_Range = 3.0f;

    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    float intensity() const { return m_Intensity; }
    void SetIntensity(float i) { m_Intensity = i; }
};

} // namespace Engine
