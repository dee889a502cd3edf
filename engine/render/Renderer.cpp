/*
 * Keeps a renderer listed with the runtime's render system for as long as it lives, and holds the
 * box helper used for culling.
 */
#include "engine/render/Renderer.h"
#include "engine/core/Runtime.h"
#include "engine/render/ColorProperties.h"
#include "engine/render/RenderSystem.h"
#include <cmath>

namespace Engine {

namespace {
uint64_t sNextSequence = 0;
} // namespace

Renderer::Renderer() : mSequence(++sNextSequence) {
    if (RenderSystem* rs = RenderSystem::Get()) rs->AddRenderer(this);
}

Renderer::~Renderer() {
    // Find does not create a render system, so destroying a late renderer cannot bring one into
    // being.
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveRenderer(this);
}

void Renderer::RegisterColorProperties(Color& color) {
    RegisterColorChannels(color,
                          [this](std::string n, std::function<float()> g, std::function<void(float)> s) {
                              RegisterFloatProperty(std::move(n), std::move(g), std::move(s));
                          });
}

// Absolute matrix entries give the tightest axis-aligned box: a quarter turn with h = (2, 1)
// yields ex = 1, ey = 2.
Rect BoundsOf(const Affine2& map, Vector2 h, Vector2 center) {
    const Vector2 c = map.Apply(center);
    const float ex = std::fabs(map.a) * h.x + std::fabs(map.c) * h.y;
    const float ey = std::fabs(map.b) * h.x + std::fabs(map.d) * h.y;
    return {c.x - ex, c.y - ey, ex * 2.0f, ey * 2.0f};
}

} // namespace Engine
