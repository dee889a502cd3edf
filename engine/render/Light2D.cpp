/*
 * Enters a light into the render system, if there is one, for as long as the object lives, and
 * publishes its colour and intensity as float properties whose callbacks capture this object.
 */
#include "engine/render/Light2D.h"
#include "engine/render/ColorProperties.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Light2D::Light2D() {
    RegisterColorChannels(m_Color,
                          [this](std::string n, std::function<float()> g, std::function<void(float)> s) {
                              RegisterFloatProperty(std::move(n), std::move(g), std::move(s));
                          });
    RegisterFloatProperty(
        "intensity", [this] { return m_Intensity; }, [this](float v) { m_Intensity = v; });
    if (RenderSystem* rs = RenderSystem::Get()) rs->AddLight(this);
}

Light2D::~Light2D() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveLight(this);
}

} // namespace Engine
